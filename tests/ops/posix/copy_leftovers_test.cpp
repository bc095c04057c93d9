// A copy killed part-way leaves its temporary beside the file it was to replace. The
// next copy into that folder, or the next start, removes it when its name says this
// machine, a process that has gone and this user (or, in the older form without a user,
// it is this user's file); the temporaries of another machine, of a live process, of
// another user, and those named without a machine stay.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "ops/ops_fixture.h"
#include "platform/path_text.h"
#include "support/fail_call.h"
#include "support/posix/killed_command.h"

namespace ruduvive::testing {
namespace {

std::set<std::string> CopyTemporariesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".kuvcopy", 0) == 0) names.insert(name);
  }
  return names;
}

// The id of a process that has ended and been reaped.
pid_t GoneProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

class CopyLeftoversTest : public OpsTest {
 protected:
  // Takes the file in from a child that is killed as its copy writes the work copy's
  // temporary; the name of the temporary it leaves in the work folder.
  std::string KilledTakeInLeftover(const std::string& name) {
    const std::string source = MakeShared(name, std::string(64 * 1024, 'k'));
    pid_t child = fork();
    if (child == 0) {
      OnCall killed(Calls().copyData, 1, name, platform::seam::When::kBefore,
                    [] { raise(SIGKILL); });
      list.TakeIn({source});
      _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the take-in was not killed at its copy";
    const std::set<std::string> left = CopyTemporariesIn(work_area::WorkFolder());
    EXPECT_EQ(left.size(), 1u);
    return left.empty() ? std::string() : *left.begin();
  }

  // This machine's part of a temporary's name, as the killed child wrote it.
  static std::string MachineOf(const std::string& temporary) {
    const std::string writer = platform::CopyTemporaryWriter(temporary);
    return writer.substr(0, writer.find('.'));
  }

  // Temporaries that must stay wherever they lie: another machine's, another user's (by
  // its name, and in the older form without a user by its owner), a live process's, and
  // one named without a machine; all of processes gone but one.
  std::set<std::string> PlantOthers(const std::string& folder, const std::string& machine) {
    const std::string gone = std::to_string(GoneProcess());
    const std::string me = ".u" + std::to_string(geteuid()) + ".";
    const std::string otherMachine = ".kuvcopy.other-" + machine + me + gone + "-1.tmp";
    const std::string otherUser = ".kuvcopy." + machine + ".u65534." + gone + "-2.tmp";
    const std::string otherOwner = ".kuvcopy." + machine + "." + gone + "-3.tmp";
    const std::string live = ".kuvcopy." + machine + me + std::to_string(getpid()) + "-1.tmp";
    const std::string older = ".kuvcopy" + gone + "-1.tmp";
    for (const std::string& name : {otherMachine, otherUser, otherOwner, live, older}) {
      WriteFile(platform::JoinPath(folder, name), "a copy");
    }
    for (const std::string& name : {otherUser, otherOwner}) {
      EXPECT_EQ(lchown(platform::JoinPath(folder, name).c_str(), 65534, 65534), 0);
    }
    return {otherMachine, otherUser, otherOwner, live, older};
  }
};

TEST_F(CopyLeftoversTest, TheNextCopyIntoTheFolderRemovesWhatAKilledCopyLeft) {
  const std::string leftover = KilledTakeInLeftover("big.txt");
  ASSERT_FALSE(leftover.empty());
  const std::set<std::string> others = PlantOthers(work_area::WorkFolder(), MachineOf(leftover));

  ASSERT_EQ(list.TakeIn({MakeShared("next.txt", "next")}), 0);

  EXPECT_EQ(CopyTemporariesIn(work_area::WorkFolder()), others);
  EXPECT_EQ(ReadFile(WorkCopy("next.txt")), "next");
}

// The folders the desk copies to, looked at as it starts: the work folder, a snapshot
// folder (never copied to again), and the source folder of a listed row (a colleague's
// share, where the leftover is a whole copy of the shared file).
TEST_F(CopyLeftoversTest, TheStartRemovesThemFromEveryFolderTheDeskCopiesTo) {
  const std::string leftover = KilledTakeInLeftover("big.txt");
  ASSERT_FALSE(leftover.empty());
  const std::string machine = MachineOf(leftover);
  const std::string snapshot = work_area::BackupFolder() + "20270101120000";
  std::filesystem::create_directory(snapshot);
  WriteFile(platform::JoinPath(snapshot, leftover), "a partial snapshot");
  WriteFile(Shared(leftover), "a partial return");
  const std::string olderFormOfOurs = ".kuvcopy." + machine + "." + std::to_string(GoneProcess()) + "-1.tmp";
  WriteFile(Shared(olderFormOfOurs), "a partial return of an older desk");
  const std::set<std::string> othersInShare = PlantOthers(ShareFolder(), machine);
  const std::set<std::string> othersInWork = PlantOthers(work_area::WorkFolder(), machine);
  LoadRows({{"listed.txt", ShareFolder(), "2027/01/01 12:00"}});

  ASSERT_EQ(dlg.Start(), StartOutcome::kStarted);

  EXPECT_EQ(CopyTemporariesIn(work_area::WorkFolder()), othersInWork);
  EXPECT_EQ(CopyTemporariesIn(snapshot), std::set<std::string>{});
  EXPECT_EQ(CopyTemporariesIn(ShareFolder()), othersInShare);
}

// A return gives its temporary the owner of the file it replaces: killed before the
// temporary takes the file's place, it leaves a whole version on the share that bears a
// colleague's owner. Its name still says whose it is, and the next start removes it.
TEST_F(CopyLeftoversTest, AReturnsTemporaryThatBearsTheColleaguesOwnerGoesAtTheNextStart) {
  const std::string source = MakeShared("plan.txt", "old");
  ASSERT_EQ(chown(source.c_str(), 65534, 65534), 0);
  ASSERT_EQ(list.TakeIn({source}), 0);
  WriteFile(WorkCopy("plan.txt"), "new");
  ShiftModified(WorkCopy("plan.txt"), std::chrono::hours(1));
  SelectRow("plan.txt");
  boxes.QueueAnswers({true, true, true});
  ASSERT_TRUE(KilledAtCall("rename", 1, Shared(".kuvcopy."), platform::seam::When::kBefore,
                           [&] { dlg.ReturnFile(); }));
  const std::set<std::string> left = CopyTemporariesIn(ShareFolder());
  ASSERT_EQ(left.size(), 1u) << "the return left no temporary";
  struct stat st;
  ASSERT_EQ(lstat(Shared(*left.begin()).c_str(), &st), 0);
  ASSERT_EQ(st.st_uid, 65534u) << "the temporary does not bear the colleague's owner";

  ASSERT_EQ(dlg.Start(), StartOutcome::kStarted);

  EXPECT_EQ(CopyTemporariesIn(ShareFolder()), std::set<std::string>{});
  EXPECT_EQ(ReadFile(source), "old");
  SelectRow("plan.txt");
  boxes.QueueAnswers({true, true, true});
  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);
  EXPECT_EQ(ReadFile(source), "new");
}

}  // namespace
}  // namespace ruduvive::testing
