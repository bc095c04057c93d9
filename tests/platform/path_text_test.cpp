/*
 * Checks how paths are split, joined, completed and turned into names for temporaries, purely as
 * text: no test here creates a file. Expected paths are written with "/" and go through Native, so
 * the same cases hold whichever separator the platform uses. The tests share no state and can run
 * in any order.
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
  // The folder keeps its trailing separator, so plain concatenation gives the path back: "./KUV/"
  // and "plan.txt". Without a separator the folder is empty; with nothing after the last one the
  // name is.
  EXPECT_EQ(platform::FolderPart(path), Native(GetParam().folder));
  EXPECT_EQ(platform::NamePart(path), GetParam().name);
  EXPECT_EQ(platform::FolderPart(path) + platform::NamePart(path), path);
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
  EXPECT_EQ(platform::JoinPath("", "b"), "b");
}

// A copy's temporary says who writes it; only a name of just that form gives a writer
// back, so that nothing else in a folder is ever taken for a dead copy's leftover.
TEST(CopyTemporaryTest, NameCarriesItsWriterAndOnlySuchNamesGiveOne) {
  const std::string temporary = platform::CopyTemporaryFor(Native("share/plan.txt"), "pc-7.1234", 3);
  EXPECT_EQ(temporary, Native("share/.kuvcopy.pc-7.1234-3.tmp"));
  EXPECT_EQ(platform::CopyTemporaryWriter(platform::NamePart(temporary)), "pc-7.1234");
  // Each name breaks the form in one place: no dot before the writer, no number after the dash, a
  // letter for the number, another ending, an empty writer, then an ordinary file and the
  // temporary that TemporaryFor would give it.
  for (const char* other : {".kuvcopy1234-1.tmp", ".kuvcopy.pc.1234-.tmp", ".kuvcopy.pc.1234-x.tmp",
                            ".kuvcopy.pc.1234-1.txt", ".kuvcopy.-1.tmp", "plan.txt", ".plan.txt.tmp"}) {
    EXPECT_EQ(platform::CopyTemporaryWriter(other), "") << other;
  }
}

TEST(CopyTemporaryTest, MachineNameIsMadeASafeBoundedComponent) {
  EXPECT_EQ(platform::NameComponentOf("desk-01.corp.example", 63), "desk-01_corp_example");
  // Replacement goes byte by byte: the last character is three bytes in UTF-8 and becomes three
  // underscores.
  EXPECT_EQ(platform::NameComponentOf("a/b\\c:d e\xe6\x97\xa5", 63), "a_b_c_d_e___");
  EXPECT_EQ(platform::NameComponentOf(std::string(100, 'h'), 63), std::string(63, 'h'));
}

// The chooser and the terminal hand over paths in this form.
TEST(AbsolutePathTest, CompletesARelativePathFromTheCurrentDirectory) {
  const std::string here = platform::CurrentDirectory();
  const std::string sep(1, platform::kPathSeparator);
  // The leading "./" is dropped, not carried into the result.
  EXPECT_EQ(platform::AbsolutePath(Native("./KUV/plan.txt")),
            here + sep + "KUV" + sep + "plan.txt");
  EXPECT_EQ(platform::AbsolutePath("plan.txt"), here + sep + "plan.txt");
  EXPECT_EQ(platform::AbsolutePath(here + sep + "plan.txt"), here + sep + "plan.txt");
}

}  // namespace
}  // namespace ruduvive::testing
