// Snapshots read back: what the log says, in time order, and every way a folder or log
// that somebody changed is found out; removal of whole snapshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "platform/stored_text.h"
#include "store/backup_snapshot.h"
#include "store/store_test_support.h"
#include "store/work_area.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

// Takes snapshots through a write, often a change by hand, and a read back. Take writes a genuine
// snapshot at a chosen second and returns its folder name, which the tests give to ReadSnapshot or
// look for in ListSnapshots; WriteLog puts a log of the test's own lines over the genuine one.
// Damage shows as a fault in the record that comes back, and such records then go to
// RemoveSnapshot, which must refuse them. Fixed seconds let two snapshots meet in the same second
// on purpose.
constexpr std::int64_t kSomeSecond = 1234567890;
const std::string kSep(1, platform::kPathSeparator);

class SnapshotReadingTest : public InFreshDirectory {
 protected:
  SnapshotReadingTest() {
    fs::create_directories(fs::path("KUV") / "BACKUP");
    fs::create_directory("share");
  }

  // The source is a path for the log alone: no file is made in share, as the content to copy comes
  // from "copied".
  std::string SourceOf(const std::string& name) const {
    return platform::AbsolutePath("share") + kSep + name;
  }

  // A whole snapshot of the second, as the commands write one; its folder's name.
  std::string Take(std::int64_t second, SnapshotKind kind, const std::string& name,
                   const std::string& content) {
    WriteFile("copied", content);
    Snapshot snapshot = BeginBackupSnapshotAt(second, kind, name, SourceOf(name));
    EXPECT_TRUE(snapshot.log);
    CFileTool tool;
    EXPECT_TRUE(CopyIntoSnapshot(tool, snapshot.folder, name, "copied"));
    // The folder's path ends in a separator, so both the backup folder in front and that last
    // character go, leaving a bare name such as 20090214003130.
    std::string folder = snapshot.folder.substr(work_area::BackupFolder().size());
    return folder.substr(0, folder.size() - 1);
  }

  // Stores the lines in the log's own encoding and ends every one, the last included, so that a
  // fault comes from what the lines say and not from how they are stored.
  void WriteLog(const std::string& snapshot, const std::vector<std::string>& lines) {
    std::string stored;
    for (const std::string& line : lines) {
      stored += platform::EncodeStoredTextLossy(line) + platform::kStoredLineEnd;
    }
    WriteFile(work_area::BackupFolder() + snapshot + kSep + kBackupLogName, stored);
  }
};

TEST_F(SnapshotReadingTest, WrittenSnapshotsReadBackNewestFirst) {
  const std::string first = Take(kSomeSecond, SnapshotKind::BeforeReturn, "plan.txt", "v1");
  const std::string second = Take(kSomeSecond, SnapshotKind::BeforeDiscard, "plan.txt", "v22");
  const std::string later = Take(kSomeSecond + 1, SnapshotKind::BeforeReturn, "other.txt", "x");
  fs::create_directory(fs::path("KUV") / "BACKUP" / "not a snapshot");

  // The folder "not a snapshot" is passed over, not listed as a faulty record.
  std::vector<SnapshotRecord> listed = ListSnapshots();

  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].name, later);
  EXPECT_EQ(listed[1].name, second);
  EXPECT_EQ(listed[2].name, first);
  // The second snapshot of a second gets a suffix to its name and counts as the newer one; Stamp()
  // leaves the suffix out, so it equals the first one's name.
  EXPECT_EQ(second, first + "_002");
  const SnapshotRecord& discard = listed[1];
  EXPECT_TRUE(discard.usable());
  EXPECT_EQ(discard.kind, SnapshotKind::BeforeDiscard);
  EXPECT_EQ(discard.fileName, "plan.txt");
  EXPECT_EQ(discard.sourcePath, SourceOf("plan.txt"));
  EXPECT_EQ(discard.size, 3u);
  EXPECT_EQ(discard.Stamp(), first);
  // 19 characters is the length of a time written as 2009/02/14 00:31:30.
  EXPECT_EQ(discard.time.size(), 19u);
  EXPECT_TRUE(discard.onlyLogAndCopy);
  EXPECT_EQ(listed[2].kind, SnapshotKind::BeforeReturn);
  EXPECT_EQ(ReadFile(listed[2].CopyPath()), "v1");
  ASSERT_TRUE(ReadSnapshot(first));
  EXPECT_EQ(ReadSnapshot(first)->sourcePath, SourceOf("plan.txt"));
  EXPECT_FALSE(ReadSnapshot("not a snapshot"));
  // A name that is not of a snapshot's form gives no record at all, unlike a damaged snapshot, so
  // a path with ".." cannot be used to step out of the backup folder.
  EXPECT_FALSE(ReadSnapshot(".." + kSep + "KUV"));
}

// Each way a snapshot can have been changed by hand, and what it is then taken for.
TEST_F(SnapshotReadingTest, ChangedFoldersAndLogsAreUnusable) {
  struct Case {
    const char* label;
    std::vector<std::string> log;  // empty: the log removed
    SnapshotFault fault;
  };
  // These parts are valid, so that a case built from them fails for the one thing it changes. The
  // last case shows it: its log passes every check, and the fault is found only because the folder
  // holds plan.txt and not gone.txt.
  const std::string source = SourceOf("plan.txt");
  const std::string line4 = "インクルードしたファイルを削除する前に";
  const std::string line5 = "インクルードをバックアップした";
  const std::string time = "バックアップ日時 - 2009/02/14 00:31:30";
  const Case cases[] = {
      {"no log", {}, SnapshotFault::kLogUnreadable},
      {"four lines", {time, "ファイル名 - plan.txt", "バックアップパス名 - " + source, line4},
       SnapshotFault::kLogGarbled},
      {"another label", {time, "名前 - plan.txt", "バックアップパス名 - " + source, line4, line5},
       SnapshotFault::kLogGarbled},
      {"lines of two kinds",
       {time, "ファイル名 - plan.txt", "バックアップパス名 - " + source, line4,
        "ターゲットファイルをバックアップした"},
       SnapshotFault::kLogGarbled},
      {"a name leading out",
       {time, "ファイル名 - .." + kSep + "plan.txt", "バックアップパス名 - " + source, line4, line5},
       SnapshotFault::kUnsafeName},
      {"a source of another name",
       {time, "ファイル名 - plan.txt", "バックアップパス名 - " + SourceOf("other.txt"), line4, line5},
       SnapshotFault::kUnsafeName},
      {"a relative source",
       {time, "ファイル名 - plan.txt", "バックアップパス名 - share" + kSep + "plan.txt", line4, line5},
       SnapshotFault::kUnsafeName},
      {"a name without its copy",
       {time, "ファイル名 - gone.txt", "バックアップパス名 - " + SourceOf("gone.txt"), line4, line5},
       SnapshotFault::kCopyMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The folder keeps a good copy of plan.txt in every case; only the log is altered.
    const std::string name = Take(kSomeSecond, SnapshotKind::BeforeDiscard, "plan.txt", "v1");
    const std::string log = work_area::BackupFolder() + name + kSep + kBackupLogName;
    if (c.log.empty()) {
      fs::remove(PathOf(log));
    } else {
      WriteLog(name, c.log);
    }
    std::optional<SnapshotRecord> read = ReadSnapshot(name);
    // A damaged snapshot still gives a record, and the fault in it tells what is wrong.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fault, c.fault);
    EXPECT_FALSE(read->usable());
    EXPECT_FALSE(RemoveSnapshot(*read));
    // RemoveSnapshot has just refused the folder, so the test clears it itself; left there, it
    // would make the next Take of the same second add a suffix.
    fs::remove_all(PathOf(work_area::BackupFolder() + name));
  }

  // A folder of the copy's name stands where the copy should be.
  const std::string name = Take(kSomeSecond, SnapshotKind::BeforeDiscard, "plan.txt", "v1");
  fs::remove(PathOf(work_area::BackupFolder() + name + kSep + "plan.txt"));
  // The name exists again but as a folder, so a check for mere existence would wrongly find the
  // copy.
  fs::create_directory(PathOf(work_area::BackupFolder() + name + kSep + "plan.txt"));
  EXPECT_EQ(ReadSnapshot(name)->fault, SnapshotFault::kCopyMissing);
  fs::remove_all(PathOf(work_area::BackupFolder() + name));

  // A file under a snapshot's name is no snapshot folder.
  WriteFile(work_area::BackupFolder() + "20090214003130", "");
  EXPECT_EQ(ReadSnapshot("20090214003130")->fault, SnapshotFault::kNotAFolder);
}

TEST_F(SnapshotReadingTest, RemovingTakesTheWholeFolderOnlyWhenItHoldsNoMore) {
  const std::string whole = Take(kSomeSecond, SnapshotKind::BeforeReturn, "plan.txt", "v1");
  const std::string more = Take(kSomeSecond + 1, SnapshotKind::BeforeReturn, "plan.txt", "v2");
  // A file that is neither log nor copy leaves the snapshot usable but clears onlyLogAndCopy,
  // which bars its removal.
  WriteFile(work_area::BackupFolder() + more + kSep + "notes.txt", "the user's");

  EXPECT_TRUE(RemoveSnapshot(*ReadSnapshot(whole)));
  EXPECT_FALSE(fs::exists(PathOf(work_area::BackupFolder() + whole)));

  std::optional<SnapshotRecord> withMore = ReadSnapshot(more);
  ASSERT_TRUE(withMore && withMore->usable());
  EXPECT_FALSE(withMore->onlyLogAndCopy);
  EXPECT_FALSE(RemoveSnapshot(*withMore));
  // The refusal must come before anything is deleted: copy and log are both still there.
  EXPECT_EQ(ReadFile(withMore->CopyPath()), "v2");
  EXPECT_TRUE(fs::exists(PathOf(work_area::BackupFolder() + more + kSep + kBackupLogName)));
}

}  // namespace
}  // namespace ruduvive::testing
