#include <functional>

#include "ops/ops_fixture.h"
#include "platform/path_text.h"
#include "platform/local_time.h"
#include "store/time_texts.h"
#include "ops/texts/open_commands_texts.h"

namespace ruduvive::testing {
namespace {

namespace text = texts::open_commands;

class OpenCommandsTest : public OpsTest {
 protected:
  // The row is written straight to the include file, so neither a source nor a work copy exists
  // behind it. The space in the name would expose any quoting added to a path.
  OpenCommandsTest() {
    LoadRows({{"a b.txt", ShareFolder(), "2003/04/01 09:05"}});
  }
  std::string Sep() const { return std::string(1, platform::kPathSeparator); }
};

TEST_F(OpenCommandsTest, OpenWorkCopyMinimisesOnlyWhenAccepted) {
  rows.Select(0);
  EXPECT_EQ(dlg.OpenWorkCopy(), CommandOutcome::kDone);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"open " + WorkCopy("a b.txt"), "minimise"}));
  EXPECT_TRUE(boxes.boxes.empty());

  shell.calls.clear();
  shell.openResult = platform::OpenResult::kNotOpened;
  EXPECT_EQ(dlg.OpenWorkCopy(), CommandOutcome::kRefused);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"open " + WorkCopy("a b.txt")}));
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", text::WorkCopyWontOpen(WorkCopy("a b.txt"))}}));
  EXPECT_EQ(text::WorkCopyWontOpen(WorkCopy("a b.txt")), WorkCopy("a b.txt") + "\nファイルが開けません");
}

TEST_F(OpenCommandsTest, OpenWithMinimisesFirstAndGivesTheAbsolutePathUnquoted) {
  rows.Select(0);
  std::string absolute = platform::CurrentDirectory() + Sep() + "KUV" + Sep() + "a b.txt";
  EXPECT_EQ(dlg.OpenWith(), CommandOutcome::kDone);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"minimise", "chooser " + absolute}));

  shell.calls.clear();
  shell.acceptChooser = false;
  EXPECT_EQ(dlg.OpenWith(), CommandOutcome::kRefused);
  // The window is already minimised when the chooser refuses, so both calls appear again.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"minimise", "chooser " + absolute}));
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", "a b.txt\nファイルが開けません"}}));
}

TEST_F(OpenCommandsTest, OpenSourceFolderOpensTheListedFolder) {
  rows.Select(0);
  EXPECT_EQ(dlg.OpenSourceFolder(), CommandOutcome::kDone);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"open " + ShareFolder(), "minimise"}));
}

TEST_F(OpenCommandsTest, RefusedSourceFolderIsFatal) {
  // The same in a death test's own process, and absolute, as a usable row's folder is.
  const std::string gone = platform::AbsolutePath(Sep() + "ruduvive-gone-folder") + Sep();
  LoadRows({{"a b.txt", gone, "2003/04/01 09:05"}});
  rows.Select(0);
  shell.openResult = platform::OpenResult::kNotOpened;
  EXPECT_EXIT(dlg.OpenSourceFolder(), EndedByFatalStop,
              ::testing::HasSubstr("fatal\n" + text::SourceFolderWontOpen(gone)));
  if (DeathTestSharesFiles()) {
    EXPECT_EQ(SavedRows().size(), 1u);
  }
}

TEST_F(OpenCommandsTest, OpenBackupFolderNeedsNoSelectionAndRecreatesTheArea) {
  std::filesystem::remove_all(PathOf(work_area::BackupFolder()));
  std::string backup = work_area::BackupFolder();
  // The shell is expected to get this folder without its trailing separator, unlike the source
  // folder, which keeps it.
  backup.pop_back();

  EXPECT_EQ(dlg.OpenBackupFolder(), CommandOutcome::kDone);

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].kind, "notice");
  EXPECT_TRUE(Exists(work_area::BackupFolder()));
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"open " + backup, "minimise"}));
}

// The stop names the folder in full and why it did not open: no program, where the
// folder is there; the system's reason where it cannot be had as a folder.
std::string BackupFolderStopPattern(const std::string& reasonPattern) {
  return FatalPattern(std::string(text::kBackupFolderWontOpen)) +
         FullPathLinePattern(work_area::Shown(work_area::BackupFolder()).substr(1)) +
         reasonPattern;
}

TEST_F(OpenCommandsTest, RefusedBackupFolderIsFatal) {
  shell.openResult = platform::OpenResult::kNotOpened;
  EXPECT_EXIT(dlg.OpenBackupFolder(), EndedByFatalStop,
              BackupFolderStopPattern(Literally(std::string(text::kNoProgramOpensFolder))));
}

// A file where the backup folder should be.
TEST_F(OpenCommandsTest, BackupFolderThatCannotBeHadIsFatalWithTheSystemsReason) {
  std::filesystem::remove_all(PathOf(work_area::BackupFolder()));
  WriteFile(work_area::Shown(work_area::BackupFolder()), "not a folder");
  shell.openResult = platform::OpenResult::kNotOpened;
  EXPECT_EXIT(dlg.OpenBackupFolder(), EndedByFatalStop, BackupFolderStopPattern("\\w+: \\S"));
}

// A program that started and ended at once with an error opened nothing: each command
// says so and the desk goes on, none of them stops it, not even the folders'.
TEST_F(OpenCommandsTest, AProgramThatFailsAtOnceIsAFailureNotAStop) {
  rows.Select(0);
  shell.openResult = platform::OpenResult::kProgramFailed;
  std::string backup = work_area::Shown(work_area::BackupFolder());
  const std::vector<std::pair<std::function<CommandOutcome()>, std::string>> commands = {
      {[&] { return dlg.OpenWorkCopy(); }, WorkCopy("a b.txt")},
      {[&] { return dlg.OpenSourceFolder(); }, ShareFolder()},
      {[&] { return dlg.OpenBackupFolder(); }, backup},
  };
  for (const auto& [command, path] : commands) {
    SCOPED_TRACE(path);
    boxes.boxes.clear();
    shell.calls.clear();

    EXPECT_EQ(command(), CommandOutcome::kRefused);

    EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", text::ProgramFailed(path)}}));
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"open " + path}));
  }
}

// The clock shows the local time of now: the text of a second between the readings
// around the call (the text of each second is pinned by the time texts' own tests).
TEST(ClockTextTest, ShowsTheCurrentSecond) {
  std::int64_t before = platform::CurrentTime();
  std::string clock = CFilerDlg::ClockText();
  std::int64_t after = platform::CurrentTime();
  bool shown = false;
  // Both ends count: readings of 100 and 101 accept the text of either second, and equal readings
  // still give one pass.
  for (std::int64_t t = before; t <= after; ++t) {
    shown = shown || clock == ClockText(platform::ToLocalTime(t));
  }
  EXPECT_TRUE(shown) << clock;
}

}  // namespace
}  // namespace ruduvive::testing
