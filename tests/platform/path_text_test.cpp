/*
 * Checks the path helpers as pure text work: splitting, joining, naming a temporary and completing
 * a relative path. No file is created, and the one thing taken from the environment is the current
 * directory. Expected values are written with "/" and converted, so one table serves each
 * platform.
 */
#include "platform/path_text.h"

#include <gtest/gtest.h>

#include "platform/path_rules.h"

namespace ruduvive::testing {
namespace {

// "/" stands for this platform's separator.
std::string Native(std::string path) {
  for (char& c : path) {
    if (c == '/') c = platform::kPathSeparator;
  }
  return path;
}

struct SplitCase {
  const char* path;
  const char* folder;
  const char* name;
};

class PathSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PathSplitTest, SplitsAtTheLastSeparatorAndJoinsBack) {
  const std::string path = Native(GetParam().path);
  EXPECT_EQ(platform::FolderPart(path), Native(GetParam().folder));
  EXPECT_EQ(platform::NamePart(path), GetParam().name);
  // Folder and name must add up to the input exactly, which works because the folder part keeps
  // its trailing separator.
  EXPECT_EQ(platform::FolderPart(path) + platform::NamePart(path), path);
  // The temporary stays in the target's own folder: "./KUV/plan.txt" gives "./KUV/.plan.txt.tmp".
  EXPECT_EQ(platform::TemporaryFor(path),
            Native(GetParam().folder) + "." + GetParam().name + ".tmp");
}

INSTANTIATE_TEST_SUITE_P(Paths, PathSplitTest,
                         ::testing::Values(SplitCase{"./KUV/plan.txt", "./KUV/", "plan.txt"},
                                           SplitCase{"include.txt", "", "include.txt"},
                                           SplitCase{"share/", "share/", ""},
                                           SplitCase{"/plan.txt", "/", "plan.txt"}));

TEST(PathJoinTest, PutsOneSeparatorBetween) {
  EXPECT_EQ(platform::JoinPath(Native("a/"), "b"), Native("a/b"));
  EXPECT_EQ(platform::JoinPath("a", "b"), Native("a/b"));
  // An empty folder adds no separator; otherwise "b" would turn into a path from the root.
  EXPECT_EQ(platform::JoinPath("", "b"), "b");
}

// The chooser and the terminal hand over paths in this form.
TEST(AbsolutePathTest, CompletesARelativePathFromTheCurrentDirectory) {
  const std::string here = platform::CurrentDirectory();
  const std::string sep(1, platform::kPathSeparator);
  // The leading "./" is dropped, not carried into the middle of the result.
  EXPECT_EQ(platform::AbsolutePath(Native("./KUV/plan.txt")),
            here + sep + "KUV" + sep + "plan.txt");
  EXPECT_EQ(platform::AbsolutePath("plan.txt"), here + sep + "plan.txt");
  // A path that is already absolute comes back unchanged.
  EXPECT_EQ(platform::AbsolutePath(here + sep + "plan.txt"), here + sep + "plan.txt");
}

}  // namespace
}  // namespace ruduvive::testing
