// The commands killed at each of their OS calls in turn. After any kill and the next
// start: no source is read-only because of the desk without a row on disk for it, every
// row's source is under its own name, no file is left under a probe name, a take-in's
// rows have their whole work copies, and row, mark and holder record agree: a listed,
// marked source has this desk's record beside it, and no record of this desk's lies
// beside a source without a row.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "ops/ops_fixture.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "store/holder_record.h"
#include "support/fail_call.h"
#include "support/posix/killed_command.h"
#include "ops/file_holds.h"
#include "ops/texts/holder_texts.h"
#include "store/row_memory.h"

namespace ruduvive::testing {
namespace {

class CommandKillsTest : public OpsTest {
 protected:
  const std::vector<std::string> kNames{"a.txt", "b.txt"};

  // The shared folder with the two sources alone, no work copy, an empty list: what
  // an earlier kill left (probe names, a temporary, snapshots) goes too.
  std::vector<std::string> FreshSources() {
    for (const char* folder : {"share", "KUV"}) {
      for (auto& entry : std::filesystem::directory_iterator(temp_.path() / folder)) {
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
      }
    }
    std::filesystem::remove_all(PathOf(work_area::BackupFolder()));
    std::filesystem::create_directory(PathOf(work_area::BackupFolder()));
    std::filesystem::remove(temp_.path() / ".include.txt.tmp");
    std::vector<std::string> paths;
    for (const std::string& name : kNames) paths.push_back(MakeShared(name, "content of " + name));
    WriteFile(work_area::IncludeFile(), "");
    rows.Clear();
    boxes.boxes.clear();
    return paths;
  }

  // Both files taken in, the first selected with an edited work copy, OK queued for the
  // command's questions.
  void BothTakenIn() {
    ASSERT_EQ(list.TakeIn(FreshSources()), 0);
    WriteFile(WorkCopy("a.txt"), "edited");
    ShiftModified(WorkCopy("a.txt"), std::chrono::seconds(5));
    SelectRow("a.txt");
    boxes.boxes.clear();
    boxes.QueueAnswers({true, true, true});
  }

  // Prepares, then runs the command in a child that is killed just before its nth OS
  // call (0: never); the number of calls the command made when it was not killed.
  int KilledAt(int nth, const std::function<void()>& prepare,
               const std::function<void()>& command) {
    prepare();
    const std::string countFile = temp_.File("calls");
    std::filesystem::remove(PathOf(countFile));
    pid_t child = fork();
    if (child == 0) {
      RecordCalls calls;
      std::optional<OnCall> kill;
      if (nth > 0) {
        kill.emplace("*", nth, "", platform::seam::When::kBefore,
                     [] { ::kill(getpid(), SIGKILL); });
      }
      command();
      std::ofstream(countFile) << calls.Sequence().size();
      std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    int count = 0;
    std::ifstream(countFile) >> count;
    return count;
  }

  // What breaks the rule after a kill and the next start; empty when nothing does.
  std::string Losses(bool workCopiesWhole) {
    std::string losses;
    rows.Clear();
    CFilerDlg next(list, boxes, shell);
    next.Start();
    std::vector<IncludeEntry> saved = SavedRows();
    auto listed = [&](const std::string& name) {
      for (const IncludeEntry& row : saved) {
        if (row.fileName == name) return true;
      }
      return false;
    };
    for (const std::string& name : kNames) {
      if (Exists(Shared(name)) && !platform::IsWritable(Shared(name)) && !listed(name)) {
        losses += name + " read-only without a row; ";
      }
      if (!Exists(Shared(name))) losses += name + " gone from its name; ";
      const bool recorded = IsThisDesksRecord(ReadHold(Shared(name)));
      if (listed(name) && Exists(Shared(name)) && !platform::IsWritable(Shared(name)) &&
          !recorded) {
        losses += name + " listed and marked without its record; ";
      }
      if (recorded && !listed(name)) losses += name + " recorded without a row; ";
    }
    for (const std::string& probe : {Shared(kProbeName), WorkCopy(kProbeName),
                                     WorkCopy(kDiscardProbeName)}) {
      if (Exists(probe)) losses += probe + " left; ";
    }
    for (const std::string& name : kNames) {
      for (const std::string& probe : {Shared(name) + kProbeName, WorkCopy(name) + kProbeName,
                                       WorkCopy(name) + kDiscardProbeName}) {
        if (Exists(probe)) losses += probe + " left; ";
      }
    }
    if (!workCopiesWhole) return losses;
    for (const IncludeEntry& row : saved) {
      if (!Exists(WorkCopy(row.fileName)) ||
          ReadFile(WorkCopy(row.fileName)) != "content of " + row.fileName) {
        losses += row.fileName + " listed without its whole work copy; ";
      }
    }
    return losses;
  }

  // Kills the command before each of its calls in turn; the number of kills that broke
  // the rule, each one reported.
  void ExpectNoLossAtAnyCall(const std::function<void()>& prepare,
                             const std::function<void()>& command, bool workCopiesWhole) {
    const int calls = KilledAt(0, prepare, command);
    ASSERT_GT(calls, 10);
    ASSERT_TRUE(Losses(workCopiesWhole).empty()) << "the command itself failed";
    int lost = 0;
    for (int nth = 1; nth <= calls; ++nth) {
      KilledAt(nth, prepare, command);
      std::string losses = Losses(workCopiesWhole);
      if (!losses.empty()) {
        ++lost;
        ADD_FAILURE() << "killed before call " << nth << " of " << calls << ": " << losses;
      }
    }
    EXPECT_EQ(lost, 0) << "of " << calls << " kills";
  }
};

TEST_F(CommandKillsTest, TakeInOfTwoFiles) {
  std::vector<std::string> paths;
  ExpectNoLossAtAnyCall([&] { paths = FreshSources(); }, [&] { list.TakeIn(paths); }, true);
}

// The upload itself writes the source in place, which other work makes whole; here the
// names and the marks are what counts.
TEST_F(CommandKillsTest, Return) {
  ExpectNoLossAtAnyCall([&] { BothTakenIn(); }, [&] { dlg.ReturnFile(); }, false);
}

TEST_F(CommandKillsTest, Discard) {
  ExpectNoLossAtAnyCall([&] { BothTakenIn(); }, [&] { dlg.DiscardFile(); }, false);
}

// A snapshot of a.txt holding "old", as an earlier return left it; its folder's name.
std::string OldSnapshotOf(const std::string& source) {
  Snapshot taken = BeginBackupSnapshot(SnapshotKind::BeforeReturn, "a.txt", source);
  const std::string old = taken.folder + "a.txt";
  WriteFile(old, "old");
  platform::SetReadOnly(old);
  std::string name = taken.folder.substr(work_area::BackupFolder().size());
  return name.substr(0, name.size() - 1);
}

// Whatever call the kill lands on, the file has one of its two versions under its name.
TEST_F(CommandKillsTest, RestoreOverAFreeSource) {
  std::string snapshot;
  auto prepare = [&] {
    FreshSources();
    snapshot = OldSnapshotOf(Shared("a.txt"));
    boxes.QueueAnswers({true, true});
  };
  auto command = [&] { dlg.RestoreOverSource(snapshot, "a.txt"); };
  const int calls = KilledAt(0, prepare, command);
  ASSERT_GT(calls, 10);
  ASSERT_EQ(ReadFile(Shared("a.txt")), "old");
  for (int nth = 1; nth <= calls; ++nth) {
    KilledAt(nth, prepare, command);
    std::string losses = Losses(false);
    const std::string content = Exists(Shared("a.txt")) ? ReadFile(Shared("a.txt")) : "";
    if (content != "old" && content != "content of a.txt") losses += "a.txt holds " + content;
    EXPECT_TRUE(losses.empty()) << "killed before call " << nth << " of " << calls << ": " << losses;
  }
}

TEST_F(CommandKillsTest, RestoreIntoAWorkCopy) {
  ScriptedWindow window;
  window.choose = 0;
  dlg.SetWindow(window);
  auto prepare = [&] {
    BothTakenIn();
    OldSnapshotOf(Shared("a.txt"));
  };
  auto command = [&] { dlg.RestoreFromBackup(); };
  const int calls = KilledAt(0, prepare, command);
  ASSERT_GT(calls, 10);
  ASSERT_EQ(ReadFile(WorkCopy("a.txt")), "old");
  for (int nth = 1; nth <= calls; ++nth) {
    KilledAt(nth, prepare, command);
    std::string losses = Losses(false);
    const std::string content = Exists(WorkCopy("a.txt")) ? ReadFile(WorkCopy("a.txt")) : "";
    if (content != "old" && content != "edited") losses += "the work copy holds " + content;
    EXPECT_TRUE(losses.empty()) << "killed before call " << nth << " of " << calls << ": " << losses;
  }
}

// A take-in killed as its record was to take its name leaves its row and a source that
// is neither marked nor recorded, which another desk then takes in. The next start finds
// the source marked, but by that desk: it names that desk and does not remember the file
// as its own, marked, take-in.
TEST_F(CommandKillsTest, ATakeInKilledBeforeItsRecordDoesNotClaimAnotherDesksMark) {
  const std::string source = MakeShared("plan.txt", "old");
  ASSERT_TRUE(KilledAtCall("link", 1, ShareFolder(), platform::seam::When::kBefore,
                           [&] { list.TakeIn({source}); }));
  ASSERT_EQ(SavedRows().size(), 1u) << "killed before the row was saved";
  ASSERT_FALSE(Exists(HolderRecordPath(source))) << "killed after the record was made";
  const HolderRecord colleague{"Hanako Sato", "hanako", "laptop-7", "05.01.2027 09:30",
                               "file:///home/hanako/desk/"};
  WriteFile(HolderRecordPath(source), FormatHolderRecord(colleague));
  ASSERT_TRUE(platform::SetReadOnly(source));

  rows.Clear();
  boxes.boxes.clear();
  CFilerDlg next(list, boxes, shell);
  ASSERT_EQ(next.Start(), StartOutcome::kStarted);

  Hold hold;
  hold.kind = Hold::Kind::kDesk;
  hold.record = colleague;
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{
                             {"notice", texts::holder::LostToOtherDesk("plan.txt", HolderLines(hold))}}));
  const RowMemory memory = RowMemory::Read();
  const RememberedRow* remembered = memory.Find(source);
  ASSERT_NE(remembered, nullptr);
  EXPECT_EQ(remembered->state, RememberedRow::State::kTakingIn);
  EXPECT_EQ(ReadFile(HolderRecordPath(source)), FormatHolderRecord(colleague));
  EXPECT_FALSE(platform::IsWritable(source));
}

}  // namespace
}  // namespace ruduvive::testing
