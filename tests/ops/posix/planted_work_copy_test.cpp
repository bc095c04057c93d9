// Links and odd files planted in the desk's own folder: under a work copy's name, where
// the take-in copies to and the return and the discard read from.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "ops/ops_fixture.h"
#include "ops/texts/discard_file_texts.h"
#include "ops/texts/return_file_texts.h"

namespace ruduvive::testing {
namespace {

class PlantedWorkCopyTest : public OpsTest {
 protected:
  // A file of the desk user's that nobody else may read, which a planted link leads to.
  std::string PrivateFile() {
    std::string path = temp_.File("private.txt");
    WriteFile(path, "secret");
    chmod(path.c_str(), 0400);
    return path;
  }
};

// A dangling link under the work copy's name made the take-in create a file where it
// led; a link to a private file made the take-in overwrite it. The copy replaces the
// link instead.
TEST_F(PlantedWorkCopyTest, TakeInReplacesALinkUnderTheWorkCopysName) {
  const std::string outside = PrivateFile(), nowhere = temp_.File("created-outside.txt");
  for (const std::string& target : {outside, nowhere}) {
    std::filesystem::remove(WorkCopy("plan.txt"));
    ASSERT_EQ(symlink(target.c_str(), WorkCopy("plan.txt").c_str()), 0);
    ASSERT_EQ(list.TakeIn({MakeShared("plan.txt", "shared content")}), 0) << target;

    EXPECT_FALSE(std::filesystem::is_symlink(WorkCopy("plan.txt")));
    EXPECT_EQ(ReadFile(WorkCopy("plan.txt")), "shared content");
    rows.Clear();
    platform::SetWritable(Shared("plan.txt"));
  }
  EXPECT_EQ(ReadFile(outside), "secret");
  EXPECT_FALSE(Exists(nowhere));
}

struct RowCommandCase {
  const char* name;
  CommandOutcome (CFilerDlg::*run)();
  std::vector<bool> answers;
  std::string refusal;
};

class PlantedWorkCopyCommandTest : public PlantedWorkCopyTest,
                                   public ::testing::WithParamInterface<RowCommandCase> {};

// A link planted in place of the work copy sent whatever it led to onto the share (a
// return), or into a snapshot before the "work copy" was deleted (a discard). Refused;
// nothing is touched.
TEST_P(PlantedWorkCopyCommandTest, RefusesALinkInPlaceOfTheWorkCopy) {
  TakeInAndSelect("plan.txt", "old");
  std::filesystem::remove(WorkCopy("plan.txt"));
  ASSERT_EQ(symlink(PrivateFile().c_str(), WorkCopy("plan.txt").c_str()), 0);
  for (bool answer : GetParam().answers) boxes.QueueAnswers({answer});

  EXPECT_EQ((dlg.*GetParam().run)(), CommandOutcome::kRefused);

  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back(), (RecordedBox{"error", GetParam().refusal}));
  EXPECT_EQ(ReadFile(Shared("plan.txt")), "old");
  EXPECT_FALSE(platform::IsWritable(Shared("plan.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(WorkCopy("plan.txt")));
  EXPECT_TRUE(SnapshotFolders().empty());
  EXPECT_EQ(SavedRows().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PlantedWorkCopyCommandTest,
    ::testing::Values(
        RowCommandCase{"Return", &CFilerDlg::ReturnFile, {true, true, true},
                       texts::return_file::WorkCopyNotAFile("plan.txt")},
        RowCommandCase{"Discard", &CFilerDlg::DiscardFile, {true},
                       texts::discard_file::WorkCopyNotAFile("plan.txt")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
