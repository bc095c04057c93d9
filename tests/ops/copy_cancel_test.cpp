// Long copies go through the progress port with what they are for; the user may stop a
// take-in's copy or a backup, where nothing is lost, and never the write over a source.

#include "ops/ops_fixture.h"
#include "ops/texts/discard_file_texts.h"
#include "ops/texts/progress_texts.h"
#include "platform/file_mode.h"

namespace ruduvive::testing {
namespace {

namespace text = texts::progress;

// Records every copy and, for the purpose it is told to, answers "stop" once the first
// chunk is in; it answers "stop" to every step of every copy when told to stop all.
class StoppingProgress : public ProgressPort {
 public:
  std::optional<CopyPurpose> stopAt;
  std::string stopName;  // only the copy of this file, when given
  bool stopAll = false;
  std::vector<std::pair<CopyPurpose, std::string>> tasks;

  platform::OsStatus RunCopy(const CopyTask& task, const platform::CopyJob& job) override {
    tasks.emplace_back(task.purpose, task.fileName);
    const bool stop = stopAll || (stopAt == task.purpose &&
                                  (stopName.empty() || stopName == task.fileName));
    Answer answer(stop);
    return job(&answer);
  }

 private:
  struct Answer : platform::CopyProgress {
    explicit Answer(bool stop) : stop(stop) {}
    bool Advance(std::uint64_t done, std::uint64_t) override { return !(stop && done > 0); }
    bool stop;
  };
};

class CopyCancelTest : public OpsTest {
 protected:
  CopyCancelTest() { list.SetProgress(progress); }
  StoppingProgress progress;
};

TEST_F(CopyCancelTest, StoppedTakeInKeepsWhatCameBeforeAndLeavesTheRestUntouched) {
  std::string first = MakeShared("a.txt", "first");
  std::string second = MakeShared("b.txt", std::string(3 << 20, 'b'));
  std::string third = MakeShared("c.txt", "third");
  progress.stopAt = CopyPurpose::kTakeIn;
  progress.stopName = "b.txt";

  EXPECT_EQ(list.TakeIn({first, second, third}), 2);

  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Entry(0).fileName, "a.txt");
  EXPECT_EQ(SavedRows().size(), 1u);
  EXPECT_FALSE(platform::IsWritable(first));
  for (const char* name : {"b.txt", "c.txt"}) {
    EXPECT_FALSE(Exists(WorkCopy(name))) << name;
    EXPECT_TRUE(platform::IsWritable(Shared(name))) << name;
  }
  EXPECT_EQ(ReadFile(second), std::string(3 << 20, 'b'));
  // The third was never looked at; one notice names both.
  EXPECT_EQ(progress.tasks.size(), 2u);
  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{{"notice", text::TakeInCancelled({"b.txt", "c.txt"})}}));
}

TEST_F(CopyCancelTest, StoppedBackupOfAReturnLeavesTheSourceMarkedAndUntouched) {
  TakeInAndSelect("plan.txt", "old");
  WriteFile(WorkCopy("plan.txt"), "new");
  ShiftModified(WorkCopy("plan.txt"), std::chrono::hours(1));
  progress.stopAt = CopyPurpose::kBackup;

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kCancelled);

  EXPECT_EQ(ReadFile(Shared("plan.txt")), "old");
  EXPECT_FALSE(platform::IsWritable(Shared("plan.txt")));
  EXPECT_EQ(ReadFile(WorkCopy("plan.txt")), "new");
  EXPECT_EQ(rows.Count(), 1);
  for (const std::string& folder : SnapshotFolders()) {
    EXPECT_FALSE(Exists(folder + "/plan.txt")) << folder;
  }
  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{{"notice", text::ReturnCancelled("plan.txt")}}));
}

TEST_F(CopyCancelTest, TheWriteOverTheSourceRunsToItsEndWhateverTheWatcherSays) {
  TakeInAndSelect("plan.txt", "old");
  WriteFile(WorkCopy("plan.txt"), std::string(3 << 20, 'n'));
  ShiftModified(WorkCopy("plan.txt"), std::chrono::hours(1));
  progress.tasks.clear();
  progress.stopAt = CopyPurpose::kWriteOverSource;

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);

  EXPECT_EQ(ReadFile(Shared("plan.txt")), std::string(3 << 20, 'n'));
  EXPECT_FALSE(Exists(WorkCopy("plan.txt")));
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(progress.tasks,
            (std::vector<std::pair<CopyPurpose, std::string>>{
                {CopyPurpose::kBackup, "plan.txt"}, {CopyPurpose::kWriteOverSource, "plan.txt"}}));
}

TEST_F(CopyCancelTest, StoppedBackupOfADiscardPutsTheMarkBackAndKeepsTheRow) {
  TakeInAndSelect("plan.txt", "content");
  boxes.QueueAnswers({true});
  progress.stopAt = CopyPurpose::kBackup;

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kCancelled);

  EXPECT_FALSE(platform::IsWritable(Shared("plan.txt")));
  EXPECT_EQ(ReadFile(WorkCopy("plan.txt")), "content");
  EXPECT_EQ(rows.Count(), 1);
  EXPECT_EQ(SavedRows().size(), 1u);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1], (RecordedBox{"notice", text::DiscardCancelled("plan.txt")}));
}

}  // namespace
}  // namespace ruduvive::testing
