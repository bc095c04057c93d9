/*
 * Checks the Windows rules for separators, file name comparison, folder case handling and the
 * current directory. Name comparison runs from a table of NamePair rows, each tried with and
 * without regard to case. The folder and directory tests work on real temporary folders, so they
 * show what the file system itself answers.
 */
#include <gtest/gtest.h>

#include "platform/path_rules.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

TEST(Win32PathRulesTest, BothSlashesSeparate) {
  EXPECT_EQ('\\', platform::kPathSeparator);
  EXPECT_TRUE(platform::IsPathSeparator('\\'));
  EXPECT_TRUE(platform::IsPathSeparator('/'));
  EXPECT_FALSE(platform::IsPathSeparator(':'));
}

// The flag holds the expected answer only for a comparison that ignores case; the exact comparison
// is expected to match plain byte equality.
struct NamePair {
  const char* name;
  const char* a;
  const char* b;
  bool sameIgnoringCase;
};

// Found by GoogleTest through the row's namespace; it prints the row's name in place of a raw dump
// of the struct.
void PrintTo(const NamePair& row, std::ostream* out) { *out << row.name; }

class Win32SameFileNameTest : public ::testing::TestWithParam<NamePair> {};

// As NTFS compares: by code unit after upper-casing, beyond ASCII too.
TEST_P(Win32SameFileNameTest, ComparesAsTheFileSystemDoes) {
  const NamePair& pair = GetParam();
  EXPECT_EQ(pair.sameIgnoringCase, platform::SameFileName(pair.a, pair.b, true));
  EXPECT_EQ(std::string(pair.a) == pair.b, platform::SameFileName(pair.a, pair.b, false));
}

// The full-width pair is U+FF21 and U+FF41, which differ in case alone. ASCII A against U+FF21
// differs in width, which upper-casing does not remove, so that row expects false.
INSTANTIATE_TEST_SUITE_P(
    Names, Win32SameFileNameTest,
    ::testing::Values(NamePair{"Identical", "plan.xls", "plan.xls", true},
                      NamePair{"AsciiCase", "Plan.XLS", "plan.xls", true},
                      NamePair{"Umlaut",
                               "\xC3\x84"
                               "rger.txt",
                               "\xC3\xA4"
                               "rger.txt",
                               true},
                      NamePair{"FullWidth", "\xEF\xBC\xA1.doc", "\xEF\xBD\x81.doc", true},
                      NamePair{"Longer", "plan.xls", "plan.xlsx", false},
                      NamePair{"HalfAndFullWidth", "A.doc", "\xEF\xBC\xA1.doc", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Win32FolderCaseTest, WindowsFoldersIgnoreCase) {
  // An empty folder has no entry whose spelling could be tried, yet the answer must still be true.
  TempFolder empty;
  EXPECT_TRUE(platform::FolderIgnoresCase(empty.path().string()));
  TempFolder withEntry;
  WriteFile(withEntry.File("Plan.xls"), "");
  EXPECT_TRUE(platform::FolderIgnoresCase(withEntry.Folder()));
  // The name's twin is found: a case-folding folder is never taken for one that keeps case.
  EXPECT_TRUE(platform::FolderIgnoresCase(withEntry.Folder(), "Plan.xls"));
  // Plan.xls is the spelling on disk, so it does not count as another one; PLAN.xls reaches the
  // same file and does.
  EXPECT_FALSE(platform::FoundUnderAnotherSpelling(withEntry.Folder(), "Plan.xls"));
  EXPECT_TRUE(platform::FoundUnderAnotherSpelling(withEntry.Folder(), "PLAN.xls"));
}

TEST(Win32CurrentDirectoryTest, IsAbsoluteWithoutTrailingSeparator) {
  TempFolder folder;
  CurrentDirectoryGuard inside(folder.path());
  std::string current = platform::CurrentDirectory();
  EXPECT_TRUE(platform::SameFileName(folder.path().string(), current, true)) << current;
  ASSERT_GT(current.size(), 3u);
  EXPECT_EQ(':', current[1]);
  EXPECT_NE('\\', current.back());
}

}  // namespace
}  // namespace ruduvive::testing
