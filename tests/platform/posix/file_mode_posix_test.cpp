/*
 * Plants a mode with chmod, calls one platform mode function and compares the bits the file ends
 * up with. The two table-driven suites share ModeCase: a row gives the mode before the call, the
 * umask and the mode expected after it. The remaining tests cover the writability question, for
 * root and for single write bits, and links, which the setters must refuse.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_mode.h"
#include "support/posix/file_modes.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

struct ModeCase {
  mode_t before;
  mode_t mask;
  mode_t after;
};

std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
  return out << std::oct << c.before << " umask " << c.mask << " -> " << c.after;
}

class SetReadOnlyTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SetReadOnlyTest, ClearsEveryWriteBitAndKeepsTheRest) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  WriteFile(file, "x");
  ASSERT_EQ(chmod(file.c_str(), GetParam().before), 0);

  ASSERT_TRUE(platform::SetReadOnly(file));
  EXPECT_EQ(ModeOf(file), GetParam().after) << std::oct << ModeOf(file);
}

// Each result is the start mode without 0222: 0602 loses the others' write bit and becomes 0400,
// and 04775 becomes 04555 with setuid still there.
INSTANTIATE_TEST_SUITE_P(Modes, SetReadOnlyTest,
                         ::testing::Values(ModeCase{0664, 0, 0444}, ModeCase{0640, 0, 0440},
                                           ModeCase{0602, 0, 0400}, ModeCase{0755, 0, 0555},
                                           ModeCase{0444, 0, 0444}, ModeCase{04775, 0, 04555}));

class SetWritableTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SetWritableTest, GivesWriteToWhoeverMayReadWithinTheUmask) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  WriteFile(file, "x");
  ASSERT_EQ(chmod(file.c_str(), GetParam().before), 0);
  UmaskGuard mask(GetParam().mask);

  ASSERT_TRUE(platform::SetWritable(file));
  EXPECT_EQ(ModeOf(file), GetParam().after) << std::oct << ModeOf(file);
}

// Read bits shifted to write, less the umask, plus owner write: 0444 under 022 gives 0222, then
// 0200, so 0644; under 002 it gives 0220, so 0664.
INSTANTIATE_TEST_SUITE_P(
    Modes, SetWritableTest,
    ::testing::Values(ModeCase{0444, 022, 0644}, ModeCase{0444, 002, 0664},
                      ModeCase{0440, 007, 0660}, ModeCase{0400, 022, 0600},
                      ModeCase{0444, 077, 0644}, ModeCase{0555, 022, 0755},
                      // The owner gets write even where the umask would withhold it.
                      ModeCase{0444, 0222, 0644}, ModeCase{0644, 022, 0644}));

TEST(IsWritableTest, JudgesTheBitsEvenForRoot) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  WriteFile(file, "x");

  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  EXPECT_FALSE(platform::IsWritable(file));
  if (geteuid() == 0) {
    EXPECT_EQ(access(file.c_str(), W_OK), 0) << "root may write anyway";
  }

  // One write bit of any class is enough: 0464 counts as writable though its owner may only read.
  for (mode_t oneWriteBit : {0644, 0464, 0446}) {
    ASSERT_EQ(chmod(file.c_str(), oneWriteBit), 0);
    EXPECT_TRUE(platform::IsWritable(file)) << std::oct << oneWriteBit;
  }
}

// A link planted under a taken-in file's name must not pass a mode change on to the
// file it leads to (a colleague's way to get the desk user's private file made writable).
TEST(ModeChangeTest, ALinkIsRefusedAndItsTargetKeepsItsMode) {
  TempFolder temp;
  std::string privateFile = temp.File("private");
  std::string link = temp.File("plan.xls");
  WriteFile(privateFile, "secret");
  ASSERT_EQ(chmod(privateFile.c_str(), 0400), 0);
  ASSERT_EQ(symlink(privateFile.c_str(), link.c_str()), 0);

  EXPECT_FALSE(platform::SetWritable(link).ok());
  EXPECT_FALSE(platform::SetWritableAs(link, privateFile).ok());
  EXPECT_EQ(ModeOf(privateFile), 0400u);
  // Clearing write bits on 0400 would change nothing, so the target first gets 0644; a change
  // passed through the link would then show as 0444.
  ASSERT_EQ(chmod(privateFile.c_str(), 0644), 0);
  EXPECT_FALSE(platform::SetReadOnly(link).ok());
  EXPECT_EQ(ModeOf(privateFile), 0644u);
}

}  // namespace
}  // namespace ruduvive::testing
