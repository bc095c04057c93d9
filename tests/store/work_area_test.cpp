/*
 * Checks the paths that work_area builds, then what CreateMissingWorkArea makes on disk and what
 * it reports. Each row of the table lays out the current directory through its arrange function.
 * The shared test body then notes the state of the include file, makes the call, compares the
 * returned flags with the row and looks at the disk itself, so a report that disagrees with the
 * disk fails.
 */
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

// A string rather than a char, so that "." + kSep joins text; adding a char to a literal would
// move the pointer instead.
const std::string kSep(1, platform::kPathSeparator);

TEST(WorkAreaPaths, AreRelativeToTheCurrentDirectoryInThePlatformsSeparator) {
  EXPECT_EQ(work_area::WorkFolder(), "." + kSep + "KUV" + kSep);
  EXPECT_EQ(work_area::BackupFolder(), "." + kSep + "KUV" + kSep + "BACKUP" + kSep);
  EXPECT_EQ(work_area::IncludeFile(), "." + kSep + "include.txt");
  EXPECT_EQ(work_area::WorkCopyPath("plan.xls"), "." + kSep + "KUV" + kSep + "plan.xls");
  // Shown drops the closing separator; a path that ends in none, such as the include file's, comes
  // back unchanged.
  EXPECT_EQ(work_area::Shown(work_area::BackupFolder()), "." + kSep + "KUV" + kSep + "BACKUP");
  EXPECT_EQ(work_area::Shown(work_area::IncludeFile()), work_area::IncludeFile());
}

struct WorkAreaCase {
  const char* name;
  std::function<void()> arrange;     // what lies in the current directory before
  work_area::Created created;        // what the first call reports
  bool includeFileIsFolder = false;
};

void PrintTo(const WorkAreaCase& c, std::ostream* out) { *out << c.name; }

}  // namespace
}  // namespace ruduvive::testing

namespace ruduvive::work_area {
// GoogleTest finds PrintTo by argument-dependent lookup, so this one has to stand in the namespace
// of Created, outside the anonymous namespace of the tests.
void PrintTo(const Created& c, std::ostream* out) {
  *out << "{workFolder " << c.workFolder << ", backupFolder " << c.backupFolder
       << ", includeFile " << c.includeFile << "}";
}
}  // namespace ruduvive::work_area

namespace ruduvive::testing {
namespace {

void MakeFolders() { fs::create_directories(fs::path("KUV") / "BACKUP"); }

const std::string kListed = "plan.xls\nshare\n2003/04/01 09:05\n";

class EnsureWorkAreaTest : public InFreshDirectory,
                           public ::testing::WithParamInterface<WorkAreaCase> {};

TEST_P(EnsureWorkAreaTest, CreatesWhatIsMissingAndTellsOnlyThat) {
  GetParam().arrange();
  bool includeFileWasThere = fs::is_regular_file("include.txt");
  // Time and content are both taken before the call: a rewrite with the same content would show in
  // the time alone.
  fs::file_time_type includeTimeBefore{};
  std::string includeBefore;
  if (includeFileWasThere) {
    includeTimeBefore = fs::last_write_time("include.txt");
    includeBefore = ReadFile("include.txt");
  }

  EXPECT_EQ(work_area::CreateMissingWorkArea(), GetParam().created);

  // With a plain file in the place of KUV no BACKUP can exist below it, yet the include file is
  // still expected: that row reports {false, false, true}.
  if (fs::is_regular_file("KUV")) {
    EXPECT_FALSE(fs::exists(fs::path("KUV") / "BACKUP"));
  } else {
    EXPECT_TRUE(fs::is_directory(fs::path("KUV") / "BACKUP"));
  }
  // This case is asked first because a folder named include.txt is no regular file:
  // includeFileWasThere is false for it, and the last branch would try to read a folder.
  if (GetParam().includeFileIsFolder) {
    EXPECT_TRUE(fs::is_directory("include.txt"));
  } else if (includeFileWasThere) {
    EXPECT_EQ(fs::last_write_time("include.txt"), includeTimeBefore);
    EXPECT_EQ(ReadFile("include.txt"), includeBefore);
  } else {
    EXPECT_EQ(ReadFile("include.txt"), "") << "created empty";
  }

  // Everything that could be made is there now: a second call has made nothing.
  EXPECT_EQ(work_area::CreateMissingWorkArea(), work_area::Created{});
}

// Sets an old time so that a rewrite of the include file would show.
void WriteOldIncludeFile(const std::string& content) {
  WriteFile("include.txt", content);
  fs::last_write_time("include.txt", fs::last_write_time("include.txt") - std::chrono::hours(48));
}

// The flags stand in the order workFolder, backupFolder, includeFile. With KUV present and BACKUP
// missing, for example, a row expects {false, true, false}; {} means that nothing was made.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnsureWorkAreaTest,
    ::testing::Values(
        WorkAreaCase{
            "EmptyDirectory", [] {}, {true, true, true}},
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
                     {false, true, false}},
        WorkAreaCase{"OnlyIncludeFileMissing", [] { MakeFolders(); }, {false, false, true}},
        WorkAreaCase{
            "PlainFileNamedKUV", [] { WriteFile("KUV", "not a folder"); }, {false, false, true}},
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
