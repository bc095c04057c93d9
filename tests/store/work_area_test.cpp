#include "store/work_area.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/path_rules.h"
#include "store/store_test_support.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

const std::string kSep(1, platform::kPathSeparator);

TEST(WorkAreaPaths, AreRelativeToTheCurrentDirectoryInThePlatformsSeparator) {
  EXPECT_EQ(work_area::WorkFolder(), "." + kSep + "KUV" + kSep);
  EXPECT_EQ(work_area::BackupFolder(), "." + kSep + "KUV" + kSep + "BACKUP" + kSep);
  EXPECT_EQ(work_area::IncludeFile(), "." + kSep + "include.txt");
  EXPECT_EQ(work_area::WorkCopyPath("plan.xls"), "." + kSep + "KUV" + kSep + "plan.xls");
}

const RecordedBox kWorkFolderNotice{"notice",
                                    "." + kSep + "KUVフォルダが見つからないので作成しました。"};
const RecordedBox kBackupFolderNotice{
    "notice", "." + kSep + "KUV" + kSep + "BACKUPフォルダが見つからないので作成しました。"};
const RecordedBox kIncludeFileNotice{
    "notice", "." + kSep + "include.txtファイルが見つからないので作成しました。"};

struct WorkAreaCase {
  const char* name;
  std::function<void()> arrange;     // what lies in the current directory before
  std::vector<RecordedBox> notices;  // what the first call shows
  bool includeFileIsFolder = false;
};

void PrintTo(const WorkAreaCase& c, std::ostream* out) { *out << c.name; }

void MakeFolders() { fs::create_directories(fs::path("KUV") / "BACKUP"); }

const std::string kListed = "plan.xls\nshare\n2003/04/01 09:05\n";

class EnsureWorkAreaTest : public InFreshDirectory,
                           public ::testing::WithParamInterface<WorkAreaCase> {};

TEST_P(EnsureWorkAreaTest, CreatesWhatIsMissingAndTellsOnlyThat) {
  GetParam().arrange();
  bool includeFileWasThere = fs::is_regular_file("include.txt");
  fs::file_time_type includeTimeBefore{};
  std::string includeBefore;
  if (includeFileWasThere) {
    includeTimeBefore = fs::last_write_time("include.txt");
    includeBefore = ReadFile("include.txt");
  }

  work_area::EnsureWorkArea(boxes_);
  EXPECT_EQ(boxes_.boxes, GetParam().notices);

  if (fs::is_regular_file("KUV")) {
    EXPECT_FALSE(fs::exists(fs::path("KUV") / "BACKUP"));
  } else {
    EXPECT_TRUE(fs::is_directory(fs::path("KUV") / "BACKUP"));
  }
  if (GetParam().includeFileIsFolder) {
    EXPECT_TRUE(fs::is_directory("include.txt"));
  } else if (includeFileWasThere) {
    EXPECT_EQ(fs::last_write_time("include.txt"), includeTimeBefore);
    EXPECT_EQ(ReadFile("include.txt"), includeBefore);
  } else {
    EXPECT_EQ(ReadFile("include.txt"), "") << "created empty";
  }

  // Everything that could be made is there now: a second call has nothing to tell.
  boxes_.boxes.clear();
  work_area::EnsureWorkArea(boxes_);
  EXPECT_TRUE(boxes_.boxes.empty());
}

// Sets an old time so that a rewrite of the include file would show.
void WriteOldIncludeFile(const std::string& content) {
  WriteFile("include.txt", content);
  fs::last_write_time("include.txt", fs::last_write_time("include.txt") - std::chrono::hours(48));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnsureWorkAreaTest,
    ::testing::Values(
        WorkAreaCase{
            "EmptyDirectory", [] {}, {kWorkFolderNotice, kBackupFolderNotice, kIncludeFileNotice}},
        WorkAreaCase{"AllPresent",
                     [] {
                       MakeFolders();
                       WriteOldIncludeFile(kListed);
                     },
                     {}},
        WorkAreaCase{"EmptyIncludeFile",
                     [] {
                       MakeFolders();
                       WriteOldIncludeFile("");
                     },
                     {}},
        WorkAreaCase{"BackupFolderMissing",
                     [] {
                       fs::create_directory("KUV");
                       WriteOldIncludeFile(kListed);
                     },
                     {kBackupFolderNotice}},
        WorkAreaCase{"OnlyIncludeFileMissing", [] { MakeFolders(); }, {kIncludeFileNotice}},
        WorkAreaCase{
            "PlainFileNamedKUV", [] { WriteFile("KUV", "not a folder"); }, {kIncludeFileNotice}},
        WorkAreaCase{"IncludeFileIsAFolder",
                     [] {
                       MakeFolders();
                       fs::create_directory("include.txt");
                     },
                     {},
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
