// The team view: the lines of the holds in the desk's folders, its own marked, the folders
// and waits it remembers, and the take-in of a waited file once it comes free, with a
// colleague who takes it first.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ops/ops_fixture.h"
#include "ops/team_view.h"
#include "ops/team_watch.h"
#include "ops/waited_take_in.h"
#include "platform/file_mode.h"
#include "platform/file_system.h"
#include "store/file_tool.h"
#include "store/holder_record.h"
#include "store/remembered_paths.h"
#include "ops/texts/team_texts.h"

namespace ruduvive::testing {
namespace {

namespace team = texts::team;

// The one foreign holder in these tests. Expectations further down are spelled from its fields:
// name and login join to "Hanako Sato（hanako）", and "05.01.2027", day first, is shown as
// "2027/01/05", so a change here must be carried into them.
const HolderRecord kColleague{"Hanako Sato", "hanako", "laptop-7", "05.01.2027 09:30",
                              "file:///home/hanako/desk/"};

// Plays both sides of the shared folder: a colleague's hold is made and lifted by direct file
// calls, the desk's own through the list. Listing runs in the test's own thread, so each test
// decides at which moment the folder is looked at.
class TeamViewTest : public OpsTest {
 protected:
  // What a colleague's desk leaves: the record beside the file, and the mark.
  void ColleagueTakes(const std::string& path) {
    WriteFile(HolderRecordPath(path), FormatHolderRecord(kColleague));
    ASSERT_TRUE(platform::SetReadOnly(path).ok());
  }
  // Lifts both halves of ColleagueTakes. A failed ASSERT in either helper returns from the helper
  // alone; the calling test runs on.
  void ColleagueReturns(const std::string& path) {
    ASSERT_TRUE(platform::RemoveFile(HolderRecordPath(path)).ok());
    ASSERT_TRUE(platform::SetWritable(path).ok());
  }
  TeamListing Listing(const TeamView& view) {
    return ListTeamFolders(view.Folders(rows), view.Waits());
  }
  // Null when no line has that name. Look the line up again after each Show instead of keeping the
  // pointer, as Show may replace the lines it points into.
  const TeamLine* LineFor(const TeamView& view, const std::string& name) {
    for (const TeamLine& line : view.Lines()) {
      if (line.fileName == name) return &line;
    }
    return nullptr;
  }
};

TEST_F(TeamViewTest, ShowsEveryHoldOfTheRowsFoldersWithItsHolderAndTheDesksOwnMarked) {
  TakeInAndSelect("mine.txt", "mine");
  ColleagueTakes(MakeShared("theirs.txt", "theirs"));
  // An office program's lock file, which names its document in its own file name. The first field,
  // the full name, is empty, so the holder shown is the second one, "taro".
  WriteFile(Shared(".~lock.open.odt#"), ",taro,deskpc,05.01.2027 10:00,file:///home/taro/.config/x/4;");
  MakeShared("open.odt", "doc");
  MakeShared("free.txt", "free");

  TeamView view;
  // No folder was added; the share comes in through the row of mine.txt alone.
  EXPECT_EQ(view.Folders(rows), std::vector<std::string>{TeamFolderForm(ShareFolder())});
  ASSERT_TRUE(view.Show(Listing(view)));
  ASSERT_EQ(view.Lines().size(), 3u) << "the free file has no line";

  const TeamLine* theirs = LineFor(view, "theirs.txt");
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->holder, "Hanako Sato（hanako）");
  EXPECT_EQ(theirs->machine, "laptop-7");
  EXPECT_EQ(theirs->how, team::kByDesk);
  EXPECT_FALSE(theirs->own);
  EXPECT_EQ(theirs->state, "");
  EXPECT_EQ(theirs->since.substr(0, 10), "2027/01/05") << theirs->since;

  const TeamLine* mine = LineFor(view, "mine.txt");
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->own);
  EXPECT_EQ(mine->state, team::kOwnHold);

  const TeamLine* open = LineFor(view, "open.odt");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->holder, "taro");
  EXPECT_EQ(open->how, team::kByOfficeProgram);

  // Show's result tells whether the lines changed: true for the first listing, false for an equal
  // one, true again once the colleague's hold is gone.
  EXPECT_FALSE(view.Show(Listing(view))) << "the same listing changes nothing";
  ColleagueReturns(Shared("theirs.txt"));
  EXPECT_TRUE(view.Show(Listing(view)));
  EXPECT_EQ(LineFor(view, "theirs.txt"), nullptr);
}

TEST_F(TeamViewTest, AddedFoldersAndWaitsAreRememberedBesideTheIncludeFile) {
  std::filesystem::create_directory(temp_.path() / "other");
  const std::string other = temp_.File("other");
  const std::string waited = Shared("plan.txt");
  {
    // This view ends with the block, so the next one can know the folder and the wait only from
    // what was written to disk.
    TeamView view;
    ASSERT_TRUE(view.AddFolder(other).ok());
    // Adding the same folder twice succeeds and still leaves a single entry.
    ASSERT_TRUE(view.AddFolder(other).ok());
    ASSERT_TRUE(view.AddWait(waited).ok());
  }
  EXPECT_EQ(ReadRememberedPaths(TeamFoldersFile()), std::vector<std::string>{TeamFolderForm(other)});
  TeamView again;
  EXPECT_EQ(again.AddedFolders(), std::vector<std::string>{TeamFolderForm(other)});
  EXPECT_TRUE(again.IsWaitedFor(waited));
  // There are no rows here: the added folder comes first, then the share, which is present only
  // because plan.txt is waited for.
  EXPECT_EQ(again.Folders(rows),
            (std::vector<std::string>{TeamFolderForm(other), ShareFolder()}))
      << "a waited file's folder is listed too";
  ASSERT_TRUE(again.RemoveFolder(TeamFolderForm(other)).ok());
  ASSERT_TRUE(again.RemoveWait(waited).ok());
  // Fresh views read the files again, which proves the removals reached the disk and not just the
  // view that made them.
  EXPECT_TRUE(TeamView().AddedFolders().empty());
  EXPECT_TRUE(TeamView().Waits().empty());
}

TEST_F(TeamViewTest, AFolderThatCannotBeListedIsPassedOver) {
  ColleagueTakes(MakeShared("theirs.txt", "theirs"));
  // The folder that does not exist stands first, so the listing has to go on past the failure to
  // find the hold.
  const TeamListing listing = ListTeamFolders({temp_.File("gone") + "/", ShareFolder()}, {});
  ASSERT_EQ(listing.holds.size(), 1u);
  EXPECT_EQ(listing.holds[0].path, Shared("theirs.txt"));
}

TEST_F(TeamViewTest, AnsweringTheQuestionAfterARefusalWaitsAndCancelDoesNot) {
  ColleagueTakes(MakeShared("a.txt", "a"));
  ColleagueTakes(MakeShared("b.txt", "b"));
  TeamView view;
  // The answers are used up in order: yes for a.txt, cancel for b.txt.
  boxes.QueueAnswers({true, false});
  OfferWaits(boxes, view, list.TakeInEach({Shared("a.txt"), Shared("b.txt")}));
  EXPECT_EQ(boxes.boxes.back(), (RecordedBox{"question", team::AskWait("b.txt")}));
  EXPECT_EQ(view.Waits(), std::vector<std::string>{Shared("a.txt")});
  EXPECT_EQ(ReadRememberedPaths(WaitsFile()), std::vector<std::string>{Shared("a.txt")});

  view.Show(Listing(view));
  const TeamLine* a = LineFor(view, "a.txt");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->waitedFor);
  EXPECT_EQ(a->state, team::kWaitedFor);
}

TEST_F(TeamViewTest, AWaitedFileIsTakenInOnceItComesFreeAndTheWaitForgotten) {
  const std::string path = MakeShared("plan.txt", "plan");
  ColleagueTakes(path);
  TeamView view;
  ASSERT_TRUE(view.AddWait(path).ok());
  WindowWaits waits(view);
  EXPECT_TRUE(waits.TakeInFree(list, Listing(view)).empty()) << "still held: nothing to do";
  EXPECT_EQ(rows.Count(), 0);

  ColleagueReturns(path);
  // Needs a new listing, since the earlier one still has the hold. The file goes through the list
  // like any take-in, which adds the row and writes this desk's record, and the wait is then
  // dropped from view and disk.
  const std::vector<WaitNews> news = waits.TakeInFree(list, Listing(view));
  ASSERT_EQ(news.size(), 1u);
  EXPECT_EQ(news[0].notice, team::TakenInWhenFree("plan.txt"));
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Entry(0).fileName, "plan.txt");
  EXPECT_TRUE(IsThisDesksRecord(ReadHold(path)));
  EXPECT_TRUE(view.Waits().empty());
  EXPECT_TRUE(ReadRememberedPaths(WaitsFile()).empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

// The listing found the file free, but another desk that waited too took it in first:
// no box, the wait goes on and names the winner.
TEST_F(TeamViewTest, AWaitLostToAnotherDeskGoesOnNamingTheWinner) {
  const std::string path = MakeShared("plan.txt", "plan");
  TeamView view;
  ASSERT_TRUE(view.AddWait(path).ok());
  // Taken before the colleague's hold and passed on stale below, so the take-in meets a hold that
  // the listing does not know of.
  const TeamListing freeByItsLook = Listing(view);
  ASSERT_EQ(view.FreeWaits(freeByItsLook), std::vector<std::string>{path});
  ColleagueTakes(path);

  WindowWaits waits(view);
  const std::vector<WaitNews> news = waits.TakeInFree(list, freeByItsLook);
  ASSERT_EQ(news.size(), 1u);
  EXPECT_EQ(news[0].line, team::LostLine("plan.txt", "Hanako Sato（hanako）"));
  EXPECT_TRUE(news[0].notice.empty());
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
  EXPECT_TRUE(view.IsWaitedFor(path));
  EXPECT_EQ(ReadHold(path).record.login, "hanako");
}

TEST_F(TeamViewTest, AWaitedFileRefusedForAnotherReasonEndsTheWaitAndTellsWhy) {
  const std::string path = MakeShared("plan.txt", "plan");
  // The list already has a plan.txt from another source folder, so the take-in is refused although
  // nobody holds the file. Unlike a lost race, this shows a box and ends the wait.
  LoadRows({{"plan.txt", temp_.File("elsewhere") + platform::kPathSeparator, "2027/01/01 00:00"}});
  TeamView view;
  ASSERT_TRUE(view.AddWait(path).ok());
  WindowWaits waits(view);
  const std::vector<WaitNews> news = waits.TakeInFree(list, Listing(view));
  ASSERT_EQ(news.size(), 1u);
  EXPECT_EQ(news[0].line, team::NotTakenInLine("plan.txt"));
  ASSERT_FALSE(boxes.boxes.empty()) << "the refusal is shown";
  EXPECT_EQ(boxes.boxes[0].kind, "error");
  EXPECT_TRUE(view.Waits().empty());
}

// The watch lists on its own thread and says when a listing waits; a hold made meanwhile
// is in a later one.
TEST_F(TeamViewTest, TheWatchListsAgainWhenAFolderChanges) {
  // Declared before the watch, so destroyed after it: its callback uses all three by reference.
  std::mutex mutex;
  std::condition_variable told;
  int listings = 0;
  TeamWatch watch([&] {
    std::lock_guard<std::mutex> lock(mutex);
    ++listings;
    told.notify_all();
  });
  watch.Follow({ShareFolder()}, {});
  // Gives up after 600 waits of 100 ms, about a minute. A listing that is not the wanted one is
  // dropped and the loop goes on.
  auto waitForListing = [&](const std::function<bool(const TeamListing&)>& wanted) {
    for (int tries = 0; tries < 600; ++tries) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        told.wait_for(lock, std::chrono::milliseconds(100), [&] { return listings > 0; });
        // Reset before the listing is taken, so one announced after this point still wakes the
        // next round.
        listings = 0;
      }
      if (std::optional<TeamListing> listing = watch.TakeListing(); listing && wanted(*listing)) {
        return true;
      }
    }
    return false;
  };
  // The empty listing must come first; only then does a later one with the hold prove that the
  // change was noticed.
  ASSERT_TRUE(waitForListing([](const TeamListing& l) { return l.holds.empty(); }));
  ColleagueTakes(MakeShared("plan.txt", "plan"));
  EXPECT_TRUE(waitForListing([&](const TeamListing& l) {
    return l.holds.size() == 1 && l.holds[0].path == Shared("plan.txt");
  }));
}

}  // namespace
}  // namespace ruduvive::testing
