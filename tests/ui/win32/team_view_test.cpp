// The team view of the real window, read through its list view's texts: a colleague's
// hold and the desk's own in the folder of its rows, and a wait for a file the colleague
// holds that ends with the window's own take-in once the colleague gives it back.

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>

#include <filesystem>
#include <functional>

#include "ops/texts/team_texts.h"
#include "platform/file_mode.h"
#include "platform/file_system.h"
#include "store/holder_record.h"
#include "store/remembered_paths.h"
#include "ui/win32/resource_ids.h"
#include "window_fixture.h"

namespace ruduvive::testing {
namespace {

namespace team = texts::team;

const HolderRecord kColleague{"Hanako Sato", "hanako", "laptop-7", "05.01.2027 09:30",
                              "file:///C:/Users/hanako/desk/"};

std::function<void()> ticked;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ticked(); }

class TeamViewTest : public DeskWindowTest {
 protected:
  void ColleagueTakes(const std::string& path) {
    WriteFile(HolderRecordPath(path), FormatHolderRecord(kColleague));
    ASSERT_TRUE(platform::SetReadOnly(path).ok());
  }
  void ColleagueReturns(const std::string& path) {
    ASSERT_TRUE(platform::RemoveFile(HolderRecordPath(path)).ok());
    ASSERT_TRUE(platform::SetWritable(path).ok());
  }
  // Runs the window's own loop, looking at the window between its messages while no box
  // of it is open (a box disables its owner), until `step` says it is done; the loop's
  // deadline only guards against a hang.
  void RunUntil(const std::function<bool()>& step) {
    bool done = false;
    ticked = [&] {
      if (!done && IsWindowEnabled(Main()) && step()) {
        done = true;
        PostMessageW(Main(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    RunUntilClosed();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(done) << "the window never got there";
  }
  HWND TeamList() const { return Control(IDC_TEAM_LIST); }
  // The row of the team view that names the file; -1 when none does.
  int LineOf(const std::string& name) const {
    const int count = static_cast<int>(SendMessageW(TeamList(), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
      if (CellText(TeamList(), row, 0) == name) return row;
    }
    return -1;
  }
};

TEST_F(TeamViewTest, ShowsAColleaguesHoldAndTheDesksOwnInTheFolderOfItsRows) {
  PrepareWorkArea();
  TempFolder share;
  WriteFile(share.File("mine.txt"), "mine");
  WriteFile(share.File("theirs.txt"), "theirs");
  ColleagueTakes(share.File("theirs.txt"));
  Open();
  SendMessageW(Control(IDC_INCLUDE_LIST), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({share.File("mine.txt")})), 0);
  ASSERT_EQ(window->rows().Count(), 1);

  // Read while the window is still there.
  std::vector<std::string> theirs, mine;
  RunUntil([&] {
    const int theirsAt = LineOf("theirs.txt"), mineAt = LineOf("mine.txt");
    if (theirsAt < 0 || mineAt < 0) return false;
    for (int column = 0; column < team::kColumnCount; ++column) {
      theirs.push_back(CellText(TeamList(), theirsAt, column));
      mine.push_back(CellText(TeamList(), mineAt, column));
    }
    EXPECT_EQ(TextOf(TeamList()), team::kListName);
    return true;
  });
  ASSERT_EQ(theirs.size(), 7u);
  EXPECT_EQ(theirs[1], "Hanako Sato（hanako）");
  EXPECT_EQ(theirs[2], "laptop-7");
  EXPECT_EQ(theirs[3].substr(0, 10), "2027/01/05");
  EXPECT_EQ(theirs[4], team::kByDesk);
  EXPECT_EQ(theirs[5], "");
  EXPECT_EQ(mine[5], team::kOwnHold);
  EXPECT_EQ(mine[4], team::kByDesk);
}

TEST_F(TeamViewTest, AWaitOfferedAfterTheRefusalTakesTheFileInWhenTheColleagueGivesItBack) {
  PrepareWorkArea();
  TempFolder share;
  const std::string plan = share.File("plan.txt");
  WriteFile(plan, "plan");
  ColleagueTakes(plan);
  Open();
  // The refusal, the offer to break the colleague's hold (no), then the wait (yes).
  answerer.QueuePresses({IDOK, IDCANCEL, IDOK});
  SendMessageW(Control(IDC_INCLUDE_LIST), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({plan})), 0);
  std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].icon, "error");
  EXPECT_EQ(seen[2].icon, "question");
  EXPECT_EQ(seen[2].text, team::AskWait("plan.txt"));
  EXPECT_EQ(seen[2].defaultButton, IDCANCEL);
  EXPECT_EQ(ReadRememberedPaths(WaitsFile()), std::vector<std::string>{plan});

  bool givenBack = false;
  std::string status;
  RunUntil([&] {
    if (!givenBack) {
      const int line = LineOf("plan.txt");
      if (line < 0 || CellText(TeamList(), line, 5) != team::kWaitedFor) return false;
      ColleagueReturns(plan);
      givenBack = true;
      return false;
    }
    status = TextOf(Control(IDC_TEAM_STATUS));
    return window->rows().Count() == 1 && answerer.Seen().size() == 4;
  });
  ASSERT_EQ(window->rows().Count(), 1);
  EXPECT_EQ(window->rows().Entry(0).fileName, "plan.txt");
  EXPECT_TRUE(IsThisDesksRecord(ReadHold(plan)));
  seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].text, team::TakenInWhenFree("plan.txt"));
  EXPECT_EQ(seen[3].icon, "none");
  EXPECT_EQ(status, team::TakenInWhenFreeLine("plan.txt"));
  EXPECT_TRUE(ReadRememberedPaths(WaitsFile()).empty());
}

}  // namespace
}  // namespace ruduvive::testing
