// Restoring from a snapshot, into the work copy of a row and over a free source, and
// pruning the backup folder on request.

#include <algorithm>
#include <filesystem>
#include <functional>

#include "ops/ops_fixture.h"
#include "ops/snapshot_choices.h"
#include "platform/file_system.h"
#include "platform/local_time.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "ops/texts/restore_texts.h"

namespace ruduvive::testing {
namespace {

namespace text = texts::restore;
// These tests drive the dialog's restore and prune commands against real files in a temporary
// share, work area and backup folder. Each one plants snapshots of a chosen age and kind, scripts
// the user's choice and answers in advance, runs one command, then checks its outcome, the boxes
// shown and the files left on disk. Restoring into a work copy goes through the scripted window's
// list, while restoring over a source names its snapshot directly. Choices and answers have to be
// set before the command runs, because it asks for them while it works. The constant is in
// seconds, the unit in which snapshot ages are subtracted from the current time.
constexpr std::int64_t kDay = 24 * 60 * 60;

// Removes the folder and all in it, read-only files too (which Windows keeps otherwise).
void RemoveTree(const std::string& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(PathOf(folder))) {
    if (entry.is_regular_file()) platform::SetWritable(entry.path().string());
  }
  std::filesystem::remove_all(PathOf(folder));
}

// Hands the dialog a scripted window, which notes the file and snapshots it was asked to list and
// answers with the index in `choose`; an empty `choose` stands for Cancel.
class RestoreTest : public OpsTest {
 protected:
  RestoreTest() { dlg.SetWindow(window); }

  // A snapshot of `kind` holding `content` for the shared file `name`, taken `daysAgo`
  // days ago; its folder's name. A return's snapshot is read-only, as its source was.
  std::string Snapshot(const std::string& name, const std::string& content, int daysAgo = 1,
                       SnapshotKind kind = SnapshotKind::BeforeReturn) {
    WriteFile(temp_.File("staged"), content);
    // The mark goes on before the copy is made, so that the snapshot is taken from a read-only
    // file.
    if (kind == SnapshotKind::BeforeReturn) platform::SetReadOnly(temp_.File("staged"));
    // The type needs its namespace here because this method's own name hides it. With `daysAgo` 3
    // the snapshot is dated 259200 seconds back.
    ruduvive::Snapshot taken =
        BeginBackupSnapshotAt(platform::CurrentTime() - daysAgo * kDay, kind, name, Shared(name));
    CFileTool tool;
    EXPECT_TRUE(CopyIntoSnapshot(tool, taken.folder, name, temp_.File("staged")));
    // Every call stages its content under the same path, so the file, possibly read-only, must be
    // gone before the next one.
    platform::RemoveFile(temp_.File("staged"));
    // Cuts the backup folder's path off the front and the closing separator off the end, leaving
    // the bare folder name that the commands and the list use.
    std::string folder = taken.folder.substr(work_area::BackupFolder().size());
    return folder.substr(0, folder.size() - 1);
  }

  // The content of the newest snapshot, and its kind.
  std::pair<std::string, SnapshotKind> Newest() {
    std::vector<SnapshotRecord> all = ListSnapshots();
    EXPECT_FALSE(all.empty());
    // The expectation above only records a failure and lets the code run on, so this return keeps
    // `front()` off an empty list.
    if (all.empty()) return {};
    return {ReadFile(all.front().CopyPath()), all.front().kind};
  }

  ScriptedWindow window;
};

TEST_F(RestoreTest, AHeldFileComesBackIntoItsWorkCopy) {
  TakeInAndSelect("plan.txt", "taken in");
  WriteFile(WorkCopy("plan.txt"), "today's edit");
  const std::string older = Snapshot("plan.txt", "v1", 3);
  Snapshot("plan.txt", "v2", 2, SnapshotKind::BeforeDiscard);
  Snapshot("other.txt", "not this file's", 1);
  window.choose = 1;  // the older of the two
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.RestoreFromBackup(), CommandOutcome::kDone);

  EXPECT_EQ(window.listedFor, "plan.txt");
  // Three snapshots exist, but the one of other.txt is left out although it is the newest. The
  // rest come newest first: index 0 is two days old, index 1 three.
  ASSERT_EQ(window.listed.size(), 2u);
  EXPECT_EQ(window.listed[0].kind, text::kBeforeDiscard);
  EXPECT_EQ(window.listed[1].snapshot, older);
  EXPECT_EQ(window.listed[1].kind, text::kBeforeReturn);
  EXPECT_EQ(window.listed[1].size, "2 バイト");
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{
                             {"question", text::ConfirmIntoWorkCopy("plan.txt", window.listed[1].time)}}));
  EXPECT_EQ(ReadFile(WorkCopy("plan.txt")), "v1");
  // The snapshot was read-only, yet the restored work copy must be open to editing.
  EXPECT_TRUE(platform::IsWritable(WorkCopy("plan.txt")));
  // The edit that was overwritten became a snapshot itself, dated now and so ahead of the planted
  // ones.
  EXPECT_EQ(Newest(), std::make_pair(std::string("today's edit"), SnapshotKind::BeforeDiscard));
  EXPECT_EQ(ReadFile(Shared("plan.txt")), "taken in");
  EXPECT_FALSE(platform::IsWritable(Shared("plan.txt")));
  ASSERT_EQ(SavedRows().size(), 1u);
}

// Cancel in the dialog or at the question, an unusable snapshot, or none at all: the work
// copy stays and no snapshot is added.
TEST_F(RestoreTest, NothingChangesWhenTheRestoreDoesNotGoAhead) {
  TakeInAndSelect("plan.txt", "taken in");
  WriteFile(WorkCopy("plan.txt"), "edit");

  // Runs before any snapshot exists, so a notice is all the user gets.
  EXPECT_EQ(dlg.RestoreFromBackup(), CommandOutcome::kRefused);
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"notice", text::NoSnapshots("plan.txt")}}));

  const std::string usable = Snapshot("plan.txt", "v1", 2);
  const std::string tampered = Snapshot("plan.txt", "v2", 1);
  // A folder takes the place of the copied file, which makes the snapshot unusable while its own
  // folder stays listed. The file has to go first, since both bear the same name.
  platform::RemoveFile(work_area::BackupFolder() + tampered + platform::kPathSeparator + "plan.txt");
  std::filesystem::create_directory(PathOf(work_area::BackupFolder() + tampered +
                                           platform::kPathSeparator + "plan.txt"));
  // An empty `kind` means that no box may appear; `shown` is compared for errors only.
  struct Attempt {
    const char* label;
    std::optional<std::size_t> choose;
    std::vector<bool> answers;
    std::string kind, shown;
    CommandOutcome::Kind outcome;
  };
  // The tampered snapshot is the newer, so index 0 picks it and index 1 the usable one.
  for (const Attempt& attempt :
       {Attempt{"dialog cancelled", std::nullopt, {}, "", "", CommandOutcome::kDeclined},
        Attempt{"question cancelled", 1, {false}, "question", "ask", CommandOutcome::kDeclined},
        Attempt{"unusable chosen", 0, {}, "error", text::SnapshotUnusable(tampered),
                CommandOutcome::kRefused}}) {
    SCOPED_TRACE(attempt.label);
    boxes.boxes.clear();
    window.choose = attempt.choose;
    for (bool answer : attempt.answers) boxes.QueueAnswers({answer});
    EXPECT_EQ(dlg.RestoreFromBackup(), attempt.outcome);
    ASSERT_EQ(window.listed.size(), 2u);
    EXPECT_FALSE(window.listed[0].usable);
    EXPECT_EQ(window.listed[0].kind, text::kUnusable);
    EXPECT_EQ(boxes.boxes.size(), attempt.kind.empty() ? 0u : 1u);
    if (!boxes.boxes.empty()) {
      EXPECT_EQ(boxes.boxes[0].kind, attempt.kind);
      if (attempt.kind == "error") {
        EXPECT_EQ(boxes.boxes[0].text, attempt.shown);
      }
    }
    EXPECT_EQ(ReadFile(WorkCopy("plan.txt")), "edit");
    EXPECT_EQ(SnapshotFolders().size(), 2u);
  }
}

TEST_F(RestoreTest, AFreeFileComesBackOverItsSourceWithItsCurrentVersionKept) {
  MakeShared("free.txt", "current");
  const std::string snapshot = Snapshot("free.txt", "wanted back");
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.RestoreOverSource(snapshot, "free.txt"), CommandOutcome::kDone);

  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].kind, "warning");
  EXPECT_EQ(ReadFile(Shared("free.txt")), "wanted back");
  EXPECT_TRUE(platform::IsWritable(Shared("free.txt")));
  // The replaced version is kept as if a return had overwritten it, and the restore adds no row.
  EXPECT_EQ(Newest(), std::make_pair(std::string("current"), SnapshotKind::BeforeReturn));
  EXPECT_EQ(rows.Count(), 0);
}

// What keeps a restore off a source, each leaving the source and the backup folder as
// they were.
TEST_F(RestoreTest, AFreeRestoreIsRefusedWhereTheSourceIsNotFree) {
  struct Case {
    const char* label;
    std::function<void()> arrange;
    std::string fileName;
    std::vector<bool> answers;
    std::function<std::string(const std::string& snapshot)> shown;  // the one box
  };
  // Each case spoils one condition: the source's mark, a lock file beside it, the file name asked
  // for, or the user's consent. A null `shown` leaves the box's text unchecked.
  const Case cases[] = {
      {"marked by a desk", [&] { platform::SetReadOnly(Shared("f.txt")); }, "f.txt", {},
       [](const std::string&) { return text::SourceMarked("f.txt"); }},
      {"open in an office program", [&] { WriteFile(Shared(".~lock.f.txt#"), "someone"); },
       "f.txt", {}, [](const std::string&) { return text::OfficeLock("f.txt"); }},
      {"another file's snapshot", [] {}, "g.txt", {},
       [](const std::string& s) { return text::NotThisFilesSnapshot(s); }},
      {"the user cancels", [] {}, "f.txt", {false}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemoveTree(work_area::BackupFolder());
    work_area::CreateBackupFolder();
    // Marks and lock files left by the previous case would otherwise decide this one. The mark is
    // lifted first so that removal also works on Windows.
    for (const auto& entry : std::filesystem::directory_iterator(temp_.path() / "share")) {
      platform::SetWritable(entry.path().string());
      std::filesystem::remove(entry.path());
    }
    MakeShared("f.txt", "current");
    const std::string snapshot = Snapshot("f.txt", "old");
    c.arrange();
    boxes.boxes.clear();
    for (bool answer : c.answers) boxes.QueueAnswers({answer});

    // A case without answers must be refused before any question is asked; the one with an answer
    // gets as far as the question and declines.
    EXPECT_EQ(dlg.RestoreOverSource(snapshot, c.fileName),
              c.answers.empty() ? CommandOutcome::kRefused : CommandOutcome::kDeclined);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    if (c.shown) {
      EXPECT_EQ(boxes.boxes[0], (RecordedBox{"error", c.shown(snapshot)}));
    }
    EXPECT_EQ(ReadFile(Shared("f.txt")), "current");
    // The one folder is the snapshot planted above, so none was taken of the source.
    EXPECT_EQ(SnapshotFolders().size(), 1u);
  }
}

// Only the snapshots older than the days asked for go, and of those never the newest of
// a source, nor one whose log cannot be read; the space given back is told.
TEST_F(RestoreTest, PruningKeepsTheNewestOfEachSourceAndWhatCannotBeRead) {
  // With a limit of 30 days only a1 and a2 may go, giving back 5 + 7 = 12 bytes. a3 is 5 days old,
  // b1 is the only one of its source, and the 65-day-old c.txt snapshot is the newest readable one
  // of its own.
  const std::string a1 = Snapshot("a.txt", "12345", 50);
  const std::string a2 = Snapshot("a.txt", "1234567", 40);
  const std::string a3 = Snapshot("a.txt", "recent", 40 - 35);
  const std::string b1 = Snapshot("b.txt", "only one", 60);
  const std::string unreadable = Snapshot("c.txt", "x", 70);
  Snapshot("c.txt", "newer", 65);
  // Without its log the snapshot cannot be read, so it must stay in spite of its 70 days.
  std::filesystem::remove(PathOf(work_area::BackupFolder() + unreadable +
                                 platform::kPathSeparator + kBackupLogName));

  boxes.QueueAnswers({false});
  EXPECT_EQ(dlg.PruneBackups(30), CommandOutcome::kDeclined);
  // Declining leaves all six in place, so the second run starts from the same state.
  EXPECT_EQ(SnapshotFolders().size(), 6u);

  boxes.boxes.clear();
  boxes.QueueAnswers({true});
  EXPECT_EQ(dlg.PruneBackups(30), CommandOutcome::kDone);

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{{"warning", texts::prune::ConfirmRemove(30, 2, "12 バイト")},
                                      {"notice", texts::prune::Removed(2, "12 バイト")}}));
  std::vector<std::string> left;
  for (const SnapshotRecord& s : ListSnapshots()) left.push_back(s.name);
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = {a3, b1, unreadable};
  for (const SnapshotRecord& s : ListSnapshots()) {
    // Finds the newer c.txt snapshot, whose name was not stored above. The unreadable one must not
    // be listed under this file name, or it would be expected twice.
    if (s.fileName == "c.txt") expected.push_back(s.name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_FALSE(Exists(work_area::BackupFolder() + a1));
  EXPECT_FALSE(Exists(work_area::BackupFolder() + a2));

  // Nothing older left: nothing to do, which is done.
  boxes.boxes.clear();
  EXPECT_EQ(dlg.PruneBackups(30), CommandOutcome::kDone);
  // A single notice and no question: no answer is queued for this run.
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"notice", texts::prune::NothingToRemove(30)}}));
}

}  // namespace
}  // namespace ruduvive::testing
