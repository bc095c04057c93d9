#include "store/backup_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/local_time.h"
#include "platform/path_rules.h"
#include "platform/stored_text.h"
#include "store/store_test_support.h"
#include "store/work_area.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

const std::string kSep(1, platform::kPathSeparator);
constexpr std::int64_t kSomeSecond = 1234567890;  // the same second for both snapshots

struct DateTime {
  int year, month, day, hour, minute, second;
  bool operator==(const DateTime&) const = default;
};

DateTime FromLocal(const platform::LocalTime& t) {
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

// "20090214003130" -> its parts; fails the test on anything but 14 digits.
DateTime ParseStamp(const std::string& stamp) {
  DateTime t{};
  EXPECT_EQ(stamp.size(), 14u) << stamp;
  EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;
  std::sscanf(stamp.c_str(), "%4d%2d%2d%2d%2d%2d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
              &t.second);
  return t;
}

// "バックアップ日時 - 2009/02/14 00:31:30" -> its parts.
DateTime ParseLogTime(const std::string& line) {
  const std::string label = "バックアップ日時 - ";
  DateTime t{};
  EXPECT_EQ(line.substr(0, label.size()), label) << line;
  std::string value = line.substr(std::min(label.size(), line.size()));
  EXPECT_EQ(value.size(), 19u) << value;
  std::sscanf(value.c_str(), "%4d/%2d/%2d %2d:%2d:%2d", &t.year, &t.month, &t.day, &t.hour,
              &t.minute, &t.second);
  return t;
}

// The snapshot folder's own name: the stamp.
std::string StampOf(const std::string& folder) {
  std::string prefix = work_area::BackupFolder();
  EXPECT_EQ(folder.substr(0, prefix.size()), prefix);
  EXPECT_EQ(folder.back(), platform::kPathSeparator);
  return folder.substr(prefix.size(), folder.size() - prefix.size() - 1);
}

// The log's lines, each of which must end with the stored line end.
std::vector<std::string> LogLines(const std::string& folder) {
  std::string stored = ReadFile(folder + "BackupLog.txt");
  std::string lineEnd = platform::kStoredLineEnd;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < stored.size()) {
    std::size_t end = stored.find(lineEnd, start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line without a line end: " << stored.substr(start);
      break;
    }
    lines.push_back(platform::DecodeStoredText(stored.substr(start, end - start)));
    start = end + lineEnd.size();
  }
  return lines;
}

class BackupSnapshotTest : public InFreshDirectory {
 protected:
  BackupSnapshotTest() { fs::create_directories(fs::path("KUV") / "BACKUP"); }
  CFileTool tool_;
};

struct KindCase {
  const char* name;
  SnapshotKind kind;
  std::string line4, line5;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class BackupLogTest : public BackupSnapshotTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BackupLogTest, WritesFiveLinesFromOneClockReading) {
  std::string source = kSep + "share" + kSep + "営業" + kSep + "見積書.xls";
  Snapshot snapshot = BeginBackupSnapshotAt(kSomeSecond, GetParam().kind, "見積書.xls", source);
  ASSERT_TRUE(snapshot.log) << snapshot.log.Describe();
  const std::string& folder = snapshot.folder;
  EXPECT_EQ(snapshot.logPath, folder + "BackupLog.txt");
  EXPECT_EQ(folder, SnapshotFolderAt(kSomeSecond));

  DateTime stamp = ParseStamp(StampOf(folder));
  EXPECT_EQ(stamp, FromLocal(platform::ToLocalTime(kSomeSecond)));
  EXPECT_TRUE(fs::is_directory(PathOf(folder)));

  std::vector<std::string> lines = LogLines(folder);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(ParseLogTime(lines[0]), stamp);
  EXPECT_EQ(lines[1], "ファイル名 - 見積書.xls");
  EXPECT_EQ(lines[2], "バックアップパス名 - " + source);
  EXPECT_EQ(lines[3], GetParam().line4);
  EXPECT_EQ(lines[4], GetParam().line5);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BackupLogTest,
    ::testing::Values(
        KindCase{"BeforeReturn", SnapshotKind::BeforeReturn,
                 "インクルードしたファイルでターゲットフォルダのファイルを上書きする前に、",
                 "ターゲットファイルをバックアップした"},
        KindCase{"BeforeDiscard", SnapshotKind::BeforeDiscard,
                 "インクルードしたファイルを削除する前に", "インクルードをバックアップした"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupSnapshotTest, TheClockReadingOfNowNamesTheFolderAndTheLog) {
  std::int64_t before = platform::CurrentTime();
  std::string folder =
      BeginBackupSnapshot(SnapshotKind::BeforeReturn, "a.txt", "s" + kSep + "a.txt").folder;
  std::int64_t after = platform::CurrentTime();

  DateTime stamp = ParseStamp(StampOf(folder));
  EXPECT_EQ(ParseLogTime(LogLines(folder).at(0)), stamp);
  bool withinCall = false;
  for (std::int64_t t = before; t <= after; ++t)
    withinCall = withinCall || stamp == FromLocal(platform::ToLocalTime(t));
  EXPECT_TRUE(withinCall) << StampOf(folder);
}

// A take-in, edit, return, take-in, edit, return inside one second must keep both
// originals: each snapshot of a second gets a folder of its own, and the names sort in
// the order the snapshots were taken, before the next second's.
TEST_F(BackupSnapshotTest, EverySnapshotOfASecondGetsAFolderOfItsOwn) {
  std::vector<std::string> folders;
  for (const char* version : {"first", "second", "third"}) {
    WriteFile("version.txt", version);
    folders.push_back(
        BeginBackupSnapshotAt(kSomeSecond, SnapshotKind::BeforeReturn, "a.txt", version).folder);
    ASSERT_TRUE(CopyIntoSnapshot(tool_, folders.back(), "a.txt", "version.txt"));
  }
  std::string nextSecond =
      BeginBackupSnapshotAt(kSomeSecond + 1, SnapshotKind::BeforeReturn, "a.txt", "next").folder;

  EXPECT_EQ(folders[0], SnapshotFolderAt(kSomeSecond));
  EXPECT_EQ(folders[1], folders[0].substr(0, folders[0].size() - 1) + "_002" + kSep);
  EXPECT_EQ(folders[2], folders[0].substr(0, folders[0].size() - 1) + "_003" + kSep);
  EXPECT_TRUE(std::is_sorted(folders.begin(), folders.end()));
  EXPECT_LT(folders[2], nextSecond);
  const char* versions[] = {"first", "second", "third"};
  for (std::size_t i = 0; i < folders.size(); ++i) {
    EXPECT_EQ(ReadFile(folders[i] + "a.txt"), versions[i]);
    EXPECT_EQ(LogLines(folders[i])[2], std::string("バックアップパス名 - ") + versions[i]);
  }
}

// Whatever stands under a snapshot name (a planted folder, file or link) is not used
// nor written through: the snapshot takes the next free name of the second.
TEST_F(BackupSnapshotTest, APlantedEntryUnderTheStampIsNeverUsed) {
  std::string planted = SnapshotFolderAt(kSomeSecond);
  planted.pop_back();
  fs::create_directories("elsewhere");
  std::error_code noLinksHere;  // Wine's C++ runtime makes none: a file stands there then
  fs::create_directory_symlink(fs::absolute("elsewhere"), planted, noLinksHere);
  if (noLinksHere) WriteFile(planted, "planted");

  // A folder of somebody else's under the next name, with a log waiting in it.
  fs::create_directory(planted + "_002");
  WriteFile(planted + "_002" + kSep + "BackupLog.txt", "planted log");

  Snapshot snapshot = BeginBackupSnapshotAt(kSomeSecond, SnapshotKind::BeforeReturn, "a.txt", "s");

  ASSERT_TRUE(snapshot.log) << snapshot.log.Describe();
  EXPECT_EQ(snapshot.folder, planted + "_003" + kSep);
  EXPECT_TRUE(fs::is_empty("elsewhere"));
  EXPECT_EQ(ReadFile(planted + "_002" + kSep + "BackupLog.txt"), "planted log");
}

TEST_F(BackupSnapshotTest, TheCopyCarriesItsSourcesContentAndTime) {
  WriteFile("source.txt", "what was there before");
  fs::last_write_time("source.txt",
                      fs::last_write_time("source.txt") - std::chrono::hours(24 * 400));
  std::string folder =
      BeginBackupSnapshotAt(kSomeSecond, SnapshotKind::BeforeDiscard, "kept.txt", "s").folder;

  ASSERT_TRUE(CopyIntoSnapshot(tool_, folder, "kept.txt", "source.txt"));
  EXPECT_EQ(ReadFile(folder + "kept.txt"), "what was there before");
  auto source = platform::ReadFileStatus("source.txt");
  auto copy = platform::ReadFileStatus(folder + "kept.txt");
  ASSERT_TRUE(source && copy);
  EXPECT_EQ(copy->modified, source->modified);
  EXPECT_EQ(copy->attributes, source->attributes);

  EXPECT_FALSE(CopyIntoSnapshot(tool_, folder, "missing.txt", "no-such-file.txt"));
}

// A work copy the user has marked read-only is discarded all the same: its backup bears
// the mark and still has to reach the disk before the work copy is deleted.
TEST_F(BackupSnapshotTest, AReadOnlyFileIsBackedUpWithItsMark) {
  WriteFile("work.txt", "the last edit");
  ASSERT_TRUE(platform::SetReadOnly("work.txt"));
  std::string folder =
      BeginBackupSnapshotAt(kSomeSecond, SnapshotKind::BeforeDiscard, "work.txt", "s").folder;

  ASSERT_TRUE(CopyIntoSnapshot(tool_, folder, "work.txt", "work.txt"));
  EXPECT_EQ(ReadFile(folder + "work.txt"), "the last edit");
  EXPECT_FALSE(platform::IsWritable(folder + "work.txt"));
}

// The caller stops the program then; the snapshot says where it could not write.
TEST_F(BackupSnapshotTest, ALogThatCannotBeWrittenIsReported) {
  fs::remove_all("KUV");
  Snapshot snapshot = BeginBackupSnapshotAt(kSomeSecond, SnapshotKind::BeforeReturn, "a.txt", "s");
  EXPECT_FALSE(snapshot.log);
  EXPECT_EQ(snapshot.folder, SnapshotFolderAt(kSomeSecond));
  EXPECT_EQ(snapshot.logPath, snapshot.folder + "BackupLog.txt");
  EXPECT_FALSE(fs::exists("KUV"));
}

}  // namespace
}  // namespace ruduvive::testing
