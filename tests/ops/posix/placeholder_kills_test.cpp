// Probes on a share without a no-replace rename (a FUSE mount of tests/support/slow-share)
// reserve each name with a placeholder first. Real kills at each step of a take-in's probe
// and of a return's probe, aimed by the fault seam: the next start puts the content back
// under its name, removes the desk's own dead placeholders, finishes the take-in (probe,
// then mark), and never touches what another desk (another real user's) left.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "ops/ops_fixture.h"
#include "ops/texts/probe_leftover_texts.h"
#include "platform/path_text.h"
#include "platform/rename_probe.h"
#include "store/file_tool.h"
#include "store/row_memory.h"
#include "support/fail_call.h"
#include "support/posix/child_process.h"
#include "support/posix/killed_command.h"
#include "support/posix/nobody.h"
#include "support/posix/slow_share_mount.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;
using platform::seam::When;

// Runs `command` in a child killed just before or after the nth rename whose first path
// contains `on`; true when the kill came (the child did not end on its own).
bool KilledAtRename(int nth, When when, const std::string& on,
                    const std::function<void()>& command) {
  pid_t child = fork();
  if (child == 0) {
    OnCall kill("rename", nth, on, when, [] { ::kill(getpid(), SIGKILL); });
    command();
    std::_Exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class PlaceholderKillsTest : public OpsTest {
 protected:
  void SetUp() override {
    if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse here";
    chmod(temp_.path().c_str(), 0755);
    mount_.emplace(temp_.path() / "backing", temp_.path() / "mnt");
    ASSERT_TRUE(mount_->mounted()) << "slow-share did not mount";
    ASSERT_EQ(dlg.Start(), StartOutcome::kStarted);  // names the desk's placeholders
  }
  void TearDown() override { mount_.reset(); }

  std::string Mnt(const std::string& name) const { return temp_.File("mnt") + "/" + name; }

  // A file of the share, taken in by this desk and selected.
  void TakeInFromShare(const std::string& name, const std::string& content) {
    WriteFile(Mnt(name), content);
    ASSERT_EQ(list.TakeIn({Mnt(name)}), 0);
    boxes.boxes.clear();
    SelectRow(name);
  }

  // The next start of this desk, with what it told (this process keeps the area's lock,
  // which the desk's start takes again).
  std::vector<RecordedBox> NextStart() {
    boxes.boxes.clear();
    rows.Clear();
    EXPECT_EQ(dlg.Start(), StartOutcome::kStarted);
    return boxes.boxes;
  }

  // f.txt taken in; a colleague lifts the mark, saves a longer version and puts the mark
  // back; the work copy is edited later, and the return's questions will be answered yes.
  void TakeInChangedByAColleagueAndEdited() {
    TakeInFromShare("f.txt", "old");
    chmod(Mnt("f.txt").c_str(), 0644);
    WriteFile(Mnt("f.txt"), "the colleague's longer version");
    chmod(Mnt("f.txt").c_str(), 0444);
    WriteFile(WorkCopy("f.txt"), "new");
    ShiftModified(WorkCopy("f.txt"), std::chrono::hours(1));
    boxes.QueueAnswers({true, true, true});
  }

  std::optional<SlowShareMount> mount_;
};

struct ProbeStep {
  const char* name;
  int rename;  // the probe's first rename (away) or its second (back)
  When when;
};

void PrintTo(const ProbeStep& c, std::ostream* out) { *out << c.name; }

const ProbeStep kProbeSteps[] = {
    {"BeforeTheRenameAway", 1, When::kBefore},  // a placeholder under the probe name
    {"AfterTheRenameAway", 1, When::kAfter},    // the file under the probe name alone
    {"BeforeTheRenameBack", 2, When::kBefore},  // a placeholder under the file's own name
    {"AfterTheRenameBack", 2, When::kAfter},    // a take-in: listed, not yet marked
};

class TakeInKilledInItsProbe : public PlaceholderKillsTest,
                               public ::testing::WithParamInterface<ProbeStep> {};

TEST_P(TakeInKilledInItsProbe, TheNextStartPutsTheFileBackAndFinishesTheTakeIn) {
  const ProbeStep& c = GetParam();
  const std::string source = Mnt("f.txt");
  WriteFile(source, "content");
  ASSERT_TRUE(KilledAtRename(c.rename, c.when, source, [&] { list.TakeIn({source}); }));
  ASSERT_EQ(SavedRows().size(), 1u) << "the row is saved before the probe";

  const std::vector<RecordedBox> told = NextStart();

  EXPECT_EQ(ReadFile(source), "content");
  EXPECT_FALSE(platform::IsWritable(source)) << "the take-in was not finished";
  EXPECT_FALSE(Exists(source + kProbeName));
  EXPECT_EQ(ReadFile(WorkCopy("f.txt")), "content");
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), (RecordedBox{"notice", texts::TakeInFinished("f.txt")}));
  EXPECT_TRUE(NextStart().empty()) << "a second start found more to mend";
}

INSTANTIATE_TEST_SUITE_P(Steps, TakeInKilledInItsProbe, ::testing::ValuesIn(kProbeSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// A kill while the placeholder is written leaves no part-written one under the probe
// name, which the desk could not prove its own: only its temporary, which the next start
// removes as a dead copy's, and the take-in is finished.
TEST_F(PlaceholderKillsTest, AKillWhileThePlaceholderIsWrittenLeavesNothingUnprovable) {
  const std::string source = Mnt("f.txt");
  WriteFile(source, "content");
  pid_t child = fork();
  if (child == 0) {
    // The first write there is the holder record's, the second the placeholder's.
    OnCall kill("write", 2, Mnt(".kuvcopy."), When::kAfter, [] { ::kill(getpid(), SIGKILL); });
    list.TakeIn({source});
    std::_Exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the take-in wrote no placeholder";
  ASSERT_TRUE(Exists(Mnt(".~lock.f.txt#"))) << "killed before the probe";
  EXPECT_FALSE(Exists(source + kProbeName));

  NextStart();

  EXPECT_EQ(ReadFile(source), "content");
  EXPECT_FALSE(platform::IsWritable(source)) << "the take-in was not finished";
  for (const fs::directory_entry& entry : fs::directory_iterator(temp_.path() / "backing")) {
    EXPECT_EQ(entry.path().filename().string().rfind(".kuvcopy", 0), std::string::npos)
        << entry.path();
  }
}

class ReturnKilledInItsProbe : public PlaceholderKillsTest,
                               public ::testing::WithParamInterface<ProbeStep> {};

TEST_P(ReturnKilledInItsProbe, TheNextStartMendsTheFolderAndTheReturnThenGoesThrough) {
  const ProbeStep& c = GetParam();
  TakeInFromShare("f.txt", "old");
  WriteFile(WorkCopy("f.txt"), "new");
  ShiftModified(WorkCopy("f.txt"), std::chrono::hours(1));
  boxes.QueueAnswers({true, true, true});
  ASSERT_TRUE(KilledAtRename(c.rename, c.when, Mnt(""), [&] { dlg.ReturnFile(); }));

  NextStart();

  EXPECT_EQ(ReadFile(Mnt("f.txt")), "old");
  EXPECT_FALSE(platform::IsWritable(Mnt("f.txt")));
  EXPECT_FALSE(Exists(Mnt(std::string("f.txt") + kProbeName)));
  SelectRow("f.txt");
  boxes.QueueAnswers({true, true, true});
  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);
  EXPECT_EQ(ReadFile(Mnt("f.txt")), "new");
}

INSTANTIATE_TEST_SUITE_P(Steps, ReturnKilledInItsProbe, ::testing::ValuesIn(kProbeSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// A colleague lifted the mark, saved a longer version and put the mark back; the return's
// probe is then killed with the desk's own placeholder under the name. The file under the
// probe name is no longer what the take-in saw, but only this desk's probe can have put
// it there: the next start puts the colleague's version back under its name.
TEST_F(PlaceholderKillsTest, TheDesksOwnPlaceholderGivesWayToAFileAColleagueChanged) {
  TakeInChangedByAColleagueAndEdited();
  ASSERT_TRUE(KilledAtRename(2, When::kBefore, Mnt(""), [&] { dlg.ReturnFile(); }));
  ASSERT_TRUE(platform::IsOwnPlaceholder(Mnt("f.txt")));

  NextStart();

  EXPECT_EQ(ReadFile(Mnt("f.txt")), "the colleague's longer version");
  EXPECT_FALSE(Exists(Mnt(std::string("f.txt") + kProbeName)));
}

// The same colleague's version, and the return's probe killed as its placeholder was to
// take the file's name on the way back: nothing stands under the name, the changed file
// under its probe name, the placeholder under its temporary. The desk's record beside the
// name proves the file the source: the next start puts it back, and the placeholder's
// temporary goes.
TEST_F(PlaceholderKillsTest, AFileAColleagueChangedComesBackFromUnderTheProbeNameOfAHeldFile) {
  TakeInChangedByAColleagueAndEdited();
  // The first link names the placeholder of the way away, the second that of the way back.
  ASSERT_TRUE(KilledAtCall("link", 2, Mnt(".kuvcopy."), When::kBefore, [&] { dlg.ReturnFile(); }));
  ASSERT_FALSE(Exists(Mnt("f.txt")));
  ASSERT_EQ(ReadFile(Mnt(std::string("f.txt") + kProbeName)), "the colleague's longer version");

  NextStart();

  EXPECT_EQ(ReadFile(Mnt("f.txt")), "the colleague's longer version");
  EXPECT_FALSE(platform::IsWritable(Mnt("f.txt")));
  EXPECT_FALSE(Exists(Mnt(std::string("f.txt") + kProbeName)));
  for (const fs::directory_entry& entry : fs::directory_iterator(temp_.path() / "backing")) {
    EXPECT_EQ(entry.path().filename().string().rfind(".kuvcopy", 0), std::string::npos)
        << entry.path();
  }
}

// Without a start in between: the desk's next probe of the folder clears its own dead
// placeholder instead of taking the folder for in use.
TEST_F(PlaceholderKillsTest, TheNextProbeOfTheFolderRemovesTheDesksOwnDeadPlaceholder) {
  TakeInFromShare("f.txt", "old");
  WriteFile(WorkCopy("f.txt"), "new");
  ShiftModified(WorkCopy("f.txt"), std::chrono::hours(1));
  boxes.QueueAnswers({true, true, true});
  ASSERT_TRUE(KilledAtRename(1, When::kBefore, Mnt(""), [&] { dlg.ReturnFile(); }));
  ASSERT_TRUE(platform::IsOwnPlaceholder(Mnt(std::string("f.txt") + kProbeName)));

  boxes.QueueAnswers({true, true, true});
  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone) << ::testing::PrintToString(boxes.boxes);

  EXPECT_EQ(ReadFile(Mnt("f.txt")), "new");
  EXPECT_FALSE(Exists(Mnt(std::string("f.txt") + kProbeName)));
}

// Another user's desk, with a working area of its own, run as the real user nobody in a
// child: it takes g.txt in from the share, then its return is killed at `step`.
void NobodysReturnKilledAt(const fs::path& area, const std::string& source, const ProbeStep& step) {
  pid_t child = fork();
  if (child == 0) {
    if (!BecomeNobody() || chdir(area.c_str()) != 0) std::_Exit(1);
    ScriptedMessages boxes;
    RecordingIcons icons;
    ScriptedShell shell;
    IncludeList rows;
    CDropListCtrl list(rows, boxes, icons);
    CFilerDlg dlg(list, boxes, shell);
    if (dlg.Start() != StartOutcome::kStarted || list.TakeIn({source}) != 0) std::_Exit(1);
    rows.Select(0);
    boxes.QueueAnswers({true, true, true});
    OnCall kill("rename", step.rename, platform::FolderPart(source), step.when,
                [] { ::kill(getpid(), SIGKILL); });
    dlg.ReturnFile();
    std::_Exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "nobody's desk was not killed: " << status;
}

// Nobody's desk starts again in its own area; what it told.
std::string NobodysNextStart(const fs::path& area) {
  pid_t child = fork();
  if (child == 0) {
    if (!BecomeNobody() || chdir(area.c_str()) != 0) std::_Exit(1);
    ScriptedMessages boxes;
    RecordingIcons icons;
    ScriptedShell shell;
    IncludeList rows;
    CDropListCtrl list(rows, boxes, icons);
    CFilerDlg dlg(list, boxes, shell);
    std::_Exit(dlg.Start() == StartOutcome::kStarted ? 0 : 1);
  }
  return std::to_string(ExitStatusOf(child));
}

class AnotherDesksLeftovers : public PlaceholderKillsTest,
                              public ::testing::WithParamInterface<ProbeStep> {
 protected:
  fs::path NobodysArea() {
    fs::path area = temp_.path() / "nobody";
    fs::create_directory(area);
    chown(area.c_str(), 65534, 65534);
    return area;
  }
};

// This desk's own source is gone from its name when another user's desk leaves its file
// or its placeholder under that file's probe name in the same folder: this desk renames
// nothing, removes nothing, says nothing of it, and that desk's own start mends what it left.
TEST_P(AnotherDesksLeftovers, AreNeverTakenForThisDesksOwn) {
  const ProbeStep& c = GetParam();
  TakeInFromShare("f.txt", "ours");
  fs::rename(PathOf(Mnt("f.txt")), PathOf(Mnt("f.txt.moved")));
  const fs::path area = NobodysArea();
  WriteFile(Mnt("g.txt"), "theirs");
  chown(PathOf(temp_.File("backing") + "/g.txt").c_str(), 65534, 65534);
  NobodysReturnKilledAt(area, Mnt("g.txt"), c);
  const std::string theirProbe = Mnt(std::string("g.txt") + kProbeName);
  const bool leftAFile = Exists(theirProbe);
  const std::string leftThere = leftAFile ? ReadFile(theirProbe) : "";

  const std::vector<RecordedBox> told = NextStart();

  EXPECT_FALSE(Exists(Mnt("f.txt")));
  EXPECT_EQ(Exists(theirProbe), leftAFile);
  if (leftAFile) {
    EXPECT_EQ(ReadFile(theirProbe), leftThere);
  }
  for (const RecordedBox& box : told) {
    EXPECT_EQ(box.text.find("g.txt"), std::string::npos) << box.text;
  }
  EXPECT_EQ(NobodysNextStart(area), "0");
  EXPECT_EQ(ReadFile(Mnt("g.txt")), "theirs");
  EXPECT_FALSE(Exists(theirProbe));
}

INSTANTIATE_TEST_SUITE_P(Steps, AnotherDesksLeftovers, ::testing::ValuesIn(kProbeSteps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
