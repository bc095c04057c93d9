// The start of every front end: the working area with its notices, then the list.

#include <filesystem>
#include <memory>

#include "ops/ops_fixture.h"
#include "ops/texts/work_area_texts.h"
#include "support/fail_call.h"

namespace ruduvive::testing {
namespace {

const std::string kSep(1, platform::kPathSeparator);
const RecordedBox kWorkFolderNotice{"notice",
                                    "." + kSep + "KUVフォルダが見つからないので作成しました。"};
const RecordedBox kBackupFolderNotice{
    "notice", "." + kSep + "KUV" + kSep + "BACKUPフォルダが見つからないので作成しました。"};
const RecordedBox kIncludeFileNotice{
    "notice", "." + kSep + "include.txtファイルが見つからないので作成しました。"};

class StartTest : public OpsTest {
 protected:
  StartTest() {
    std::filesystem::remove_all(PathOf(work_area::WorkFolder()));
    std::filesystem::remove(PathOf(work_area::IncludeFile()));
  }
};

// Without the include file the load would stop the program: the work area comes first.
TEST_F(StartTest, InAnEmptyFolderTellsOfAllThreeThenLoadsTheEmptyList) {
  dlg.Start();

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{kWorkFolderNotice, kBackupFolderNotice, kIncludeFileNotice}));
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(icons.resets, 1);
  EXPECT_TRUE(Exists(work_area::BackupFolder()));
}

// A notice tells of what is there already: the next part is made only once it is answered.
TEST_F(StartTest, EachNoticeComesRightAfterItsOwnStep) {
  std::vector<std::pair<bool, bool>> backupAndIncludeAtNotice;
  boxes.onNotice = [&](const std::string&) {
    backupAndIncludeAtNotice.emplace_back(Exists(work_area::BackupFolder()),
                                          Exists(work_area::IncludeFile()));
  };

  dlg.EnsureWorkArea();

  EXPECT_EQ(backupAndIncludeAtNotice,
            (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {true, true}}));
}

TEST_F(StartTest, TellsOnlyOfWhatItCreatedAndLoadsTheListedRows) {
  WriteFile(work_area::IncludeFile(), "a.txt\nshare\n2003/04/01 09:05\n");
  std::filesystem::create_directory(PathOf(work_area::WorkFolder()));

  dlg.Start();

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{kBackupFolderNotice}));
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Entry(0).fileName, "a.txt");

  boxes.boxes.clear();
  dlg.EnsureWorkArea();
  EXPECT_TRUE(boxes.boxes.empty()) << "nothing left to create, nothing to tell";
}

// A second desk on the same folder ends before it touches or shows anything, and may
// start once the first has gone.
TEST_F(StartTest, ASecondDeskOnTheFolderEndsUntilTheFirstHasGone) {
  auto first = std::make_unique<CFilerDlg>(list, boxes, shell);
  ASSERT_EQ(first->Start(), StartOutcome::kStarted);
  LoadRows({{"a.txt", "/share/", "2024/01/02 03:04"}});
  std::filesystem::remove_all(PathOf(work_area::BackupFolder()));

  auto second = [] {
    ScriptedMessages secondBoxes;
    RecordingIcons secondIcons;
    ScriptedShell secondShell;
    IncludeList secondRows;
    CDropListCtrl secondList(secondRows, secondBoxes, secondIcons);
    auto secondDlg = std::make_unique<CFilerDlg>(secondList, secondBoxes, secondShell);
    StartOutcome outcome = secondDlg->Start();
    const bool started = outcome == StartOutcome::kStarted;
    // Started, it makes the backup folder again, and says so.
    EXPECT_EQ(secondBoxes.boxes.size(), started ? 1u : 0u);
    EXPECT_EQ(secondRows.Count(), started ? 1 : 0);
    return outcome;
  };
  EXPECT_EQ(second(), StartOutcome::kAnotherDesk);
  EXPECT_FALSE(Exists(work_area::BackupFolder()));

  first.reset();
  EXPECT_EQ(second(), StartOutcome::kStarted);
}

// A lock that cannot be taken for any other reason is never passed over in silence.
TEST_F(StartTest, ALockThatCannotBeTakenIsToldAndNothingIsTouched) {
  FailCall refused(Calls().create, 1, Calls().accessDenied);

  EXPECT_EQ(dlg.Start(), StartOutcome::kCannotLock);

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].kind, "error");
  EXPECT_EQ(boxes.boxes[0].text.rfind(
                std::filesystem::current_path().string() + std::string(texts::kAreaNotLocked), 0),
            0u)
      << boxes.boxes[0].text;
  EXPECT_FALSE(Exists(work_area::WorkFolder()));
  EXPECT_FALSE(Exists(work_area::IncludeFile()));
}

// A window's start: the working area before the window, the list only once it exists.
TEST_F(StartTest, AWindowedStartMakesTheWorkingAreaFirstAndLoadsTheListAfter) {
  WriteFile(work_area::IncludeFile(), "a.txt\nshare\n2003/04/01 09:05\n");

  ASSERT_EQ(dlg.StartBeforeWindow(), StartOutcome::kStarted);
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{kWorkFolderNotice, kBackupFolderNotice}));
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(icons.resets, 0);

  boxes.boxes.clear();
  EXPECT_EQ(dlg.Start(), StartOutcome::kStarted);
  EXPECT_TRUE(boxes.boxes.empty()) << "nothing went missing meanwhile";
  EXPECT_EQ(rows.Count(), 1);
}

TEST_F(StartTest, AWindowedStartBesideAnotherDeskTouchesNothing) {
  CFilerDlg first(list, boxes, shell);
  ASSERT_EQ(first.Start(), StartOutcome::kStarted);
  std::filesystem::remove_all(PathOf(work_area::BackupFolder()));
  boxes.boxes.clear();

  EXPECT_EQ(dlg.StartBeforeWindow(), StartOutcome::kAnotherDesk);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(Exists(work_area::BackupFolder()));
}

// The About box is the window's: a front end without one shows none.
TEST(AboutBox, IsShownByTheWindowSet) {
  ScriptedMessages boxes;
  RecordingIcons icons;
  ScriptedShell shell;
  IncludeList rows;
  CDropListCtrl list(rows, boxes, icons);
  CFilerDlg dlg(list, boxes, shell);
  dlg.ShowAboutBox();

  ScriptedWindow window;
  dlg.SetWindow(window);
  dlg.ShowAboutBox();
  EXPECT_EQ(window.aboutBoxes, 1);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace ruduvive::testing
