// Returns and discards killed at moments spread over their whole run (real SIGKILLs of a
// forked child that runs the command, each aimed at one of the command's OS calls, where
// it lands during the call or just after it): afterwards every version the user has not dropped exists whole
// somewhere the desk knows of, a snapshot holds whole files only, and a source whose row
// is still listed with its old content keeps its read-only mark.

#include <filesystem>
#include <functional>

#include "ops/ops_fixture.h"
#include "store/file_tool.h"
#include "support/fail_call.h"
#include "support/posix/killed_command.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOld(8 << 20, 'o');  // the shared file's content when taken in
const std::string kNew(8 << 20, 'n');  // the edited work copy

// The file's content; a kill between the two renames of a probe leaves the file whole
// under the probe name, where the next start looks for it (KillFigures::underProbeName).
std::string ContentOf(const std::string& path, const std::string& probePath, int& underProbeName) {
  if (Exists(path)) return ReadFile(path);
  if (!Exists(probePath)) return "<gone>";
  ++underProbeName;
  return ReadFile(probePath);
}

struct KillFigures {
  int rounds = 0;
  int killedMidway = 0;  // the command had begun to write but not yet finished
  int losses = 0;        // a version gone, or a partial file under a real name
  int marksUntrue = 0;   // old content, still listed, writable before its backup was whole
  int underProbeName = 0;
  int releasedStillListed = 0;  // a discard killed between its release and its save
};

class KillDuringCommandTest : public OpsTest {
 protected:
  // A fresh working area with plan.txt taken in and its work copy edited.
  void Prepare() {
    for (const char* entry : {"KUV", "share", "include.txt"}) fs::remove_all(temp_.path() / entry);
    fs::create_directory(temp_.path() / "share");
    work_area::CreateMissingWorkArea();
    list.LoadIncludeList();
    TakeInAndSelect("plan.txt", kOld);
    WriteFile(WorkCopy("plan.txt"), kNew);
    ShiftModified(WorkCopy("plan.txt"), std::chrono::hours(1));
    boxes.QueueAnswers({true, true, true});
  }

  // The snapshots' copies of plan.txt; a partial one counts as a loss.
  std::vector<std::string> SnapshotCopies(KillFigures& figures) {
    std::vector<std::string> copies;
    for (const std::string& folder : SnapshotFolders()) {
      std::string copy = folder + "/plan.txt";
      if (!Exists(copy)) continue;
      copies.push_back(ReadFile(copy));
      if (copies.back() != kOld && copies.back() != kNew) ++figures.losses;
    }
    return copies;
  }

  void Judge(bool discard, KillFigures& figures) {
    const int lossesBefore = figures.losses;
    const std::string shared =
        ContentOf(Shared("plan.txt"), Shared("plan.txt") + kProbeName, figures.underProbeName);
    const std::string workProbe =
        WorkCopy("plan.txt") + (discard ? kDiscardProbeName : kProbeName);
    const std::string work = ContentOf(WorkCopy("plan.txt"), workProbe, figures.underProbeName);
    const std::vector<std::string> backups = SnapshotCopies(figures);
    const bool listed = !SavedRows().empty();
    auto backedUp = [&](const std::string& version) {
      return std::find(backups.begin(), backups.end(), version) != backups.end();
    };
    if (shared != kOld && shared != kNew) ++figures.losses;
    if (work != kNew && work != "<gone>") ++figures.losses;
    // The edit survives in the work copy, on the share, or (discarded) in a snapshot.
    if (work != kNew && shared != kNew && !(discard && backedUp(kNew))) ++figures.losses;
    // The old content survives on the share or in a snapshot.
    if (shared != kOld && !backedUp(kOld)) ++figures.losses;
    // Until its backup is whole a command keeps the source marked. (A discard killed after
    // the release but before the save leaves its row for a moment longer, as a return
    // killed after the upload does: the backup is whole then.)
    if (listed && work == kNew && shared == kOld && platform::IsWritable(Shared("plan.txt")) &&
        !(discard && backedUp(kNew))) {
      ++figures.marksUntrue;
    }
    if (discard && listed && backedUp(kNew) && platform::IsWritable(Shared("plan.txt"))) {
      ++figures.releasedStillListed;
    }
    if (!backups.empty() && listed && work == kNew) ++figures.killedMidway;
    if (figures.losses != lossesBefore) {
      ADD_FAILURE() << "shared " << shared.substr(0, 8) << " (" << shared.size() << ") work "
                    << work.substr(0, 8) << " (" << work.size() << ") backups " << backups.size()
                    << " listed " << listed;
    }
  }

  // The command killed `rounds` times, the kills spread evenly over its OS calls.
  KillFigures Trials(bool discard, int rounds) {
    const std::function<void()> command = [&] { discard ? dlg.DiscardFile() : dlg.ReturnFile(); };
    Prepare();
    const int calls = CallsMadeBy(command);
    EXPECT_GT(calls, 10);
    KillFigures figures;
    for (int round = 0; round < rounds && calls > 0; ++round) {
      Prepare();
      KilledAtCall(1 + round * calls / rounds, command);
      ++figures.rounds;
      Judge(discard, figures);
    }
    std::printf("%s: %d rounds over %d calls, %d killed midway, %d losses, %d untrue marks, "
                "%d left under a probe name, %d released but still listed\n",
                discard ? "discard" : "return", figures.rounds, calls, figures.killedMidway,
                figures.losses, figures.marksUntrue, figures.underProbeName,
                figures.releasedStillListed);
    return figures;
  }
};

TEST_F(KillDuringCommandTest, AKilledReturnLosesNothingAndKeepsTheMarkTrue) {
  KillFigures figures = Trials(false, 100);
  EXPECT_EQ(figures.losses, 0);
  EXPECT_EQ(figures.marksUntrue, 0);
  EXPECT_GT(figures.killedMidway, 0) << "no kill caught a return in the middle";
}

TEST_F(KillDuringCommandTest, AKilledDiscardLosesNothingAndKeepsTheMarkTrue) {
  KillFigures figures = Trials(true, 100);
  EXPECT_EQ(figures.losses, 0);
  EXPECT_EQ(figures.marksUntrue, 0);
  EXPECT_GT(figures.killedMidway, 0) << "no kill caught a discard in the middle";
}

// The calls of every compare the return makes (the backup's, read back through the
// cache, and the upload's, read back from the share): from the read-back's open of the
// temporary to the rename that follows it, as places in the return's calls counted from 1.
std::vector<int> CompareCalls(const std::function<void()>& command) {
  RecordCalls record;
  command();
  std::vector<int> calls;
  for (int at = 0;;) {
    const int created = record.Position("open", ".kuvcopy.", at);
    const int readBack = created < 0 ? -1 : record.Position("open", ".kuvcopy.", created + 1);
    const int renamed = readBack < 0 ? -1 : record.Position("rename", ".kuvcopy.", readBack + 1);
    if (renamed < 0) break;
    for (int call = readBack; call <= renamed; ++call) calls.push_back(call + 1);
    at = renamed + 1;
  }
  return calls;
}

TEST_F(KillDuringCommandTest, AReturnKilledAtEveryCallOfItsComparesLosesNothing) {
  const std::function<void()> command = [&] { dlg.ReturnFile(); };
  Prepare();
  const std::vector<int> calls = CompareCalls(command);
  ASSERT_GT(calls.size(), 10u) << "the return's two compares were not found";
  KillFigures figures;
  for (int call : calls) {
    Prepare();
    EXPECT_TRUE(KilledAtCall(call, command)) << "call " << call;
    ++figures.rounds;
    Judge(false, figures);
  }
  EXPECT_EQ(figures.losses, 0);
  EXPECT_EQ(figures.marksUntrue, 0);
}

}  // namespace
}  // namespace ruduvive::testing
