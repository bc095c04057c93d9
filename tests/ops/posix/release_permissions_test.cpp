// Releasing a file gives back exactly the write bits that its take-in removed, whatever
// the desk's umask.

#include <sys/stat.h>

#include <tuple>

#include "ops/ops_fixture.h"
#include "support/posix/file_modes.h"

namespace ruduvive::testing {
namespace {

// Each case takes in one file of a given mode under a given umask, then ends the take-in by a
// discard or a return and compares the source's mode before and after.
enum class Release { kDiscard, kReturn };

class ReleasePermissionsTest
    : public OpsTest,
      public ::testing::WithParamInterface<std::tuple<mode_t, mode_t, Release>> {};

TEST_P(ReleasePermissionsTest, SourceGetsItsOwnModeBack) {
  const auto [mode, mask, release] = GetParam();
  UmaskGuard umaskGuard(mask);
  std::string source = MakeShared("m.txt", "source");
  // Set by chmod, which the umask doesn't filter, so the source starts with exactly this mode.
  ASSERT_EQ(chmod(source.c_str(), mode), 0);
  ASSERT_EQ(list.TakeIn({source}), 0);
  // With every write bit off, 0664 becomes 0444 and 0602 becomes 0400.
  ASSERT_EQ(ModeOf(source), mode & ~0222);
  SelectRow("m.txt");
  // A work copy older than its source would make the return ask a further question.
  ShiftModified(WorkCopy("m.txt"), std::chrono::seconds(5));
  boxes.QueueAnswers({true});

  EXPECT_EQ(release == Release::kDiscard ? dlg.DiscardFile() : dlg.ReturnFile(),
            CommandOutcome::kDone);

  EXPECT_EQ(ModeOf(source), mode) << std::oct << "mode " << mode << " umask " << mask;
}

// 0620 under umask 022 would come back as 0600 if the umask were applied.
INSTANTIATE_TEST_SUITE_P(ModesAndUmasks, ReleasePermissionsTest,
                         ::testing::Combine(::testing::Values(0600, 0640, 0644, 0660, 0664,
                                                              0666, 0620, 0602),
                                            ::testing::Values(000, 022, 077),
                                            ::testing::Values(Release::kDiscard,
                                                              Release::kReturn)));

}  // namespace
}  // namespace ruduvive::testing
