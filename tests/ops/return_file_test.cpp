#include <algorithm>

#include "ops/ops_fixture.h"
#include "platform/file_system.h"
#include "platform/local_time.h"
#include "store/row_memory.h"
#include "store/time_texts.h"
#include "ops/texts/return_file_texts.h"

namespace ruduvive::testing {
namespace {

namespace text = texts::return_file;
using std::chrono::hours;

class ReturnFileTest : public OpsTest {
 protected:
  // A taken-in file whose work copy was edited (and so is newer than its source).
  void TakeInEdited(const std::string& name) {
    // Take-in has to come first, since it creates the work copy that the next two steps change.
    TakeInAndSelect(name, "old");
    WriteFile(WorkCopy(name), "new");
    // The write alone could land in the same second as the source's time, which would bring up the
    // same-time question; an hour's lead rules that out.
    ShiftModified(WorkCopy(name), hours(1));
  }

  // Both files and the row as they were, and the include file rewritten with the row.
  void ExpectNothingChanged(const std::string& name, const std::string& sourceContent,
                            const std::string& workContent) {
    EXPECT_EQ(ReadFile(Shared(name)), sourceContent);
    EXPECT_EQ(ReadFile(WorkCopy(name)), workContent);
    // Stops this helper before Entry(0) is read from an empty list.
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Entry(0).fileName, name);
    EXPECT_EQ(SavedRows().size(), 1u);
    EXPECT_TRUE(SnapshotFolders().empty());
  }
};

TEST_F(ReturnFileTest, EditedWorkCopyGoesBackWithABackupOfTheSource) {
  TakeInEdited("plan.txt");
  // Read before the return, because the work copy no longer exists afterwards.
  std::int64_t workModified = ModifiedSecond(WorkCopy("plan.txt"));

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);

  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(ReadFile(Shared("plan.txt")), "new");
  EXPECT_EQ(ModifiedSecond(Shared("plan.txt")), workModified);
  EXPECT_TRUE(platform::IsWritable(Shared("plan.txt")));
  EXPECT_FALSE(Exists(WorkCopy("plan.txt")));
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_TRUE(SavedRows().empty());
  auto snapshots = SnapshotFolders();
  ASSERT_EQ(snapshots.size(), 1u);
  std::string snapshot = snapshots[0] + platform::kPathSeparator;
  EXPECT_EQ(ReadFile(snapshot + "plan.txt"), "old");
  EXPECT_TRUE(Exists(snapshot + "BackupLog.txt"));
}

// Two cycles at once (the second return usually in the same second as the first): each
// backup keeps the version it was taken of; the first original is not overwritten.
// Rows that older desks stored with "." or ".." in their folder still go back.
TEST_F(ReturnFileTest, AnOldRowWithDotsInItsFolderReturns) {
  std::filesystem::create_directory(temp_.path() / "other");
  const std::string sep(1, platform::kPathSeparator);
  const std::string dotted = temp_.File("other") + sep + ".." + sep + "share" + sep + "." + sep;
  TakeInEdited("dots.txt");
  LoadRows({{"dots.txt", dotted, rows.Entry(0).modifiedText}});
  SelectRow("dots.txt");
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);

  EXPECT_EQ(ReadFile(Shared("dots.txt")), "new");
  EXPECT_TRUE(platform::IsWritable(Shared("dots.txt")));
  EXPECT_EQ(rows.Count(), 0);
}

// Two cycles at once (the second return usually in the same second as the first): each
// backup keeps the version it was taken of; the first original is not overwritten.
TEST_F(ReturnFileTest, ReturnsInQuickSuccessionKeepEveryBackup) {
  int cycle = 0;
  for (const char* edit : {"v2", "v3"}) {
    // Only the first cycle writes v1. In the second the source already holds the returned v2, so
    // that is the version taken in and backed up.
    if (!Exists(Shared("plan.txt"))) WriteFile(Shared("plan.txt"), "v1");
    ASSERT_EQ(list.TakeIn({Shared("plan.txt")}), 0);
    SelectRow("plan.txt");
    WriteFile(WorkCopy("plan.txt"), edit);
    // A return carries the work copy's time over to the source, so after the first cycle the
    // source is about one hour ahead. The second copy therefore needs two hours; one more hour
    // could tie with the source and raise a question.
    ShiftModified(WorkCopy("plan.txt"), hours(++cycle));  // newer than the last return
    ASSERT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);
  }

  std::vector<std::string> backups;
  for (const std::string& folder : SnapshotFolders()) {
    backups.push_back(ReadFile(folder + platform::kPathSeparator + "plan.txt"));
  }
  // Sorting keeps the comparison independent of the order in which the snapshot folders are
  // listed.
  std::sort(backups.begin(), backups.end());
  EXPECT_EQ(backups, (std::vector<std::string>{"v1", "v2"}));
  EXPECT_EQ(ReadFile(Shared("plan.txt")), "v3");
}

TEST_F(ReturnFileTest, OnlyTheSelectedRowIsReturned) {
  TakeInAndSelect("first.txt", "1");
  TakeInAndSelect("second.txt", "2");
  // The second file is selected and unedited, so its work copy has the source's time and the
  // return asks one question.
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);

  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Entry(0).fileName, "first.txt");
  EXPECT_TRUE(Exists(WorkCopy("first.txt")));
  EXPECT_FALSE(platform::IsWritable(Shared("first.txt")));
  EXPECT_EQ(SavedRows().size(), 1u);
}

// The questions: which are asked for which state of the files, and what each answer
// leads to. Answers are given in order; the return happens only when all are OK.
struct Questions {
  const char* label;
  bool workCopyOlder;     // else: unedited, the same second as the source
  bool markRemoved;       // someone made the source writable again
  std::vector<bool> answers;
  std::vector<std::string> asked;  // the warnings shown, in order
  bool returned;
};

// GoogleTest finds this overload by argument type and prints the label for a failing case instead
// of the struct's raw bytes.
void PrintTo(const Questions& questions, std::ostream* os) { *os << questions.label; }

class ReturnQuestionTest : public ReturnFileTest,
                           public ::testing::WithParamInterface<Questions> {};

TEST_P(ReturnQuestionTest, AsksAndFollowsTheAnswers) {
  const Questions& q = GetParam();
  TakeInAndSelect("q.txt", "source");
  WriteFile(WorkCopy("q.txt"), "work");
  std::int64_t sourceSecond = ModifiedSecond(Shared("q.txt"));
  std::filesystem::last_write_time(PathOf(WorkCopy("q.txt")),
                                   std::filesystem::last_write_time(PathOf(Shared("q.txt"))) -
                                       (q.workCopyOlder ? std::chrono::seconds(3600) : std::chrono::seconds(0)));
  if (q.markRemoved) platform::SetWritable(Shared("q.txt"));
  for (bool answer : q.answers) boxes.QueueAnswers({answer});
  WriteFile(work_area::IncludeFile(), "");  // every walk rewrites it from the rows

  CommandOutcome outcome = dlg.ReturnFile();

  std::vector<RecordedBox> expected;
  for (const std::string& t : q.asked) expected.push_back({"warning", t});
  EXPECT_EQ(boxes.boxes, expected);
  EXPECT_EQ(boxes.PendingAnswers(), 0);
  if (q.returned) {
    EXPECT_EQ(outcome, CommandOutcome::kDone);
    EXPECT_EQ(ReadFile(Shared("q.txt")), "work");
    EXPECT_EQ(rows.Count(), 0);
  } else {
    EXPECT_EQ(outcome, CommandOutcome::kDeclined);
    ExpectNothingChanged("q.txt", "source", "work");
    EXPECT_EQ(platform::IsWritable(Shared("q.txt")), q.markRemoved);
    EXPECT_EQ(ModifiedSecond(Shared("q.txt")), sourceSecond);
  }
}

// Has to match the literal file name in the test body, since the expected warnings are built from
// it.
const std::string kName = "q.txt";

// The time question comes before the one about the mark, and a Cancel ends the sequence.
// OlderOkMarkRemovedCancel answers true then false, so both warnings appear and nothing is
// returned; OlderCancelAsksNoMore answers false at once, so the second warning never appears. The
// labels become test name suffixes and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReturnQuestionTest,
    ::testing::Values(
        Questions{"SameTimeOk", false, false, {true}, {text::SameModifiedTime(kName)}, true},
        Questions{"SameTimeCancel", false, false, {false}, {text::SameModifiedTime(kName)}, false},
        Questions{"OlderOk", true, false, {true}, {text::WorkCopyOlder(kName)}, true},
        Questions{"OlderCancel", true, false, {false}, {text::WorkCopyOlder(kName)}, false},
        Questions{"OlderAndMarkRemovedOk", true, true, {true, true},
                  {text::WorkCopyOlder(kName), text::MarkRemoved(kName)}, true},
        Questions{"OlderOkMarkRemovedCancel", true, true, {true, false},
                  {text::WorkCopyOlder(kName), text::MarkRemoved(kName)}, false},
        Questions{"OlderCancelAsksNoMore", true, true, {false}, {text::WorkCopyOlder(kName)}, false},
        Questions{"SameTimeAndMarkRemovedCancel", false, true, {true, false},
                  {text::SameModifiedTime(kName), text::MarkRemoved(kName)}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The copy is an hour newer than its source, so no time question arises and one answer is enough.
TEST_F(ReturnFileTest, MarkRemovedOnAnEditedCopyAsksOnlyThatQuestion) {
  TakeInEdited("m.txt");
  platform::SetWritable(Shared("m.txt"));
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"warning", text::MarkRemoved("m.txt")}}));
  EXPECT_EQ(ReadFile(Shared("m.txt")), "new");
}

// A colleague lifts the mark, saves, and puts the mark back: the mark is there and the
// user's later edit looks newer, yet the source is not the version taken in. Each way of
// changing it, in size or in its exact time alone, is caught; Cancel keeps everything.
TEST_F(ReturnFileTest, SourceChangedAndMarkedAgainIsWarnedOf) {
  struct Change {
    const char* label;
    std::string content;  // what the colleague saves
    std::chrono::microseconds nudge;  // then the source's time moved by this
  };
  for (const Change& change : {Change{"longer", "colleague's", {}},
                               Change{"same size, a moment later", "OLD", std::chrono::microseconds(1)}}) {
    SCOPED_TRACE(change.label);
    TakeInEdited("shared.txt");
    const std::string source = Shared("shared.txt");
    const auto takenAt = std::filesystem::last_write_time(PathOf(source));
    platform::SetWritable(source);
    WriteFile(source, change.content);
    std::filesystem::last_write_time(PathOf(source), takenAt + change.nudge);
    platform::SetReadOnly(source);
    const std::string asked =
        text::SourceChanged("shared.txt", ClockText(platform::ToLocalTime(ModifiedSecond(source))));

    boxes.QueueAnswers({false});
    EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDeclined);
    EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"warning", asked}}));
    EXPECT_EQ(ReadFile(source), change.content);
    EXPECT_EQ(ReadFile(WorkCopy("shared.txt")), "new");

    boxes.boxes.clear();
    boxes.QueueAnswers({true});
    EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);
    EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"warning", asked}}));
    EXPECT_EQ(ReadFile(source), "new");
    std::vector<std::string> snapshots = SnapshotFolders();
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(ReadFile(snapshots[0] + platform::kPathSeparator + "shared.txt"), change.content);
    platform::RemoveFile(snapshots[0] + platform::kPathSeparator + "shared.txt");
    std::filesystem::remove_all(PathOf(snapshots[0]));
    boxes.boxes.clear();
  }
}

// A row that an older desk took in has no memory: its time text stands in for it, to the
// minute, and a source that kept its minute passes as before.
TEST_F(ReturnFileTest, WithoutMemoryTheRowsTimeTextTellsOfAChange) {
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "another minute" : "the same minute");
    TakeInEdited("old.txt");
    std::filesystem::remove(PathOf(kRowMemoryFileName));
    std::vector<RecordedBox> expected;
    if (changed) {
      platform::SetWritable(Shared("old.txt"));
      ShiftModified(Shared("old.txt"), std::chrono::minutes(-5));
      platform::SetReadOnly(Shared("old.txt"));
      boxes.QueueAnswers({true});
      const std::string changedAt =
          ClockText(platform::ToLocalTime(ModifiedSecond(Shared("old.txt"))));
      expected.push_back({"warning", text::SourceChanged("old.txt", changedAt)});
    }

    EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);

    EXPECT_EQ(boxes.boxes, expected);
    boxes.boxes.clear();
    platform::RemoveFile(Shared("old.txt"));
  }
}

// A source deleted from its folder is not somebody's open file: the return says it is
// missing and asks whether to transfer anyway. Declined, nothing changes; OK, the work
// copy takes its place, without a backup of what is not there.
TEST_F(ReturnFileTest, SourceDeletedIsAskedForAsMissing) {
  for (bool answer : {false, true}) {
    const std::string name = answer ? "gone-ok.txt" : "gone-no.txt";
    SCOPED_TRACE(name);
    TakeInEdited(name);
    platform::SetWritable(Shared(name));
    platform::RemoveFile(Shared(name));
    boxes.QueueAnswers({answer});

    const CommandOutcome outcome = dlg.ReturnFile();

    EXPECT_EQ(boxes.boxes,
              (std::vector<RecordedBox>{{"warning", text::TargetMissing(Shared(name))}}));
    EXPECT_EQ(outcome, answer ? CommandOutcome::kDone : CommandOutcome::kDeclined);
    EXPECT_TRUE(outcome.snapshot.empty());
    EXPECT_EQ(Exists(Shared(name)), answer);
    EXPECT_EQ(Exists(WorkCopy(name)), !answer);
    if (answer) {
      EXPECT_EQ(ReadFile(Shared(name)), "new");
    }
  }
  // The declined row stays, the returned one is gone.
  ASSERT_EQ(SavedRows().size(), 1u);
  EXPECT_EQ(SavedRows()[0].fileName, "gone-no.txt");
}

}  // namespace
}  // namespace ruduvive::testing
