#include "ops/ops_fixture.h"
#include "platform/file_system.h"
#include "platform/local_time.h"
#include "ops/texts/discard_file_texts.h"

namespace ruduvive::testing {
namespace {

namespace text = messages::discard_file;

class DiscardFileTest : public OpsTest {
 protected:
  void TakeInEdited(const std::string& name) {
    TakeInAndSelect(name, "source");
    WriteFile(WorkCopy(name), "edited");
  }
};

TEST_F(DiscardFileTest, OkReleasesTheSourceAndKeepsTheWorkCopyInABackup) {
  TakeInEdited("d.txt");
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kDone);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"question", text::ConfirmErase("d.txt")}}));
  EXPECT_FALSE(Exists(WorkCopy("d.txt")));
  EXPECT_EQ(ReadFile(Shared("d.txt")), "source");
  EXPECT_TRUE(platform::IsWritable(Shared("d.txt")));
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_TRUE(SavedRows().empty());
  auto snapshots = SnapshotFolders();
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(ReadFile(snapshots[0] + platform::kPathSeparator + "d.txt"), "edited");
}

TEST_F(DiscardFileTest, CancelLeavesEverythingAndRewritesTheList) {
  TakeInEdited("d.txt");
  WriteFile(work_area::IncludeFile(), "");
  boxes.QueueAnswers({false});

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kRefused);

  EXPECT_EQ(ReadFile(WorkCopy("d.txt")), "edited");
  EXPECT_FALSE(platform::IsWritable(Shared("d.txt")));
  EXPECT_EQ(SavedRows().size(), 1u);
  EXPECT_TRUE(SnapshotFolders().empty());
}

TEST_F(DiscardFileTest, SourceGoneIsRefusedAndTheWorkCopyKept) {
  TakeInEdited("d.txt");
  platform::SetWritable(Shared("d.txt"));
  platform::RemoveFile(Shared("d.txt"));
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"question", text::ConfirmErase("d.txt")},
                                                   {"error", text::MarkFailed("d.txt")}}));
  EXPECT_EQ(ReadFile(WorkCopy("d.txt")), "edited");
  EXPECT_EQ(rows.Count(), 1);
  EXPECT_TRUE(SnapshotFolders().empty());
}

TEST_F(DiscardFileTest, MissingWorkCopyIsRefusedAfterTheQuestion) {
  TakeInEdited("d.txt");
  platform::RemoveFile(WorkCopy("d.txt"));
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"question", text::ConfirmErase("d.txt")},
                                                   {"error", text::WorkInUse("d.txt")}}));
  EXPECT_FALSE(platform::IsWritable(Shared("d.txt")));
}

TEST_F(DiscardFileTest, RowWhoseNameLeavesTheWorkFolderIsRefusedBeforeTheQuestion) {
  std::string outside = temp_.File("victim.txt");
  WriteFile(outside, "outside");
  std::string name = ".." + std::string(1, platform::kPathSeparator) + "victim.txt";
  LoadRows({{name, ShareFolder(), "2003/04/01 09:05"}});
  rows.Select(0);

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", text::UnsafeName(name)}}));
  EXPECT_EQ(ReadFile(outside), "outside");
  EXPECT_EQ(SavedRows().size(), 1u);
}

TEST_F(DiscardFileTest, RowWhoseSourceIsItsOwnWorkCopyIsRefused) {
  WriteFile(WorkCopy("self.txt"), "only copy");
  std::string workFolder = (std::filesystem::current_path() / "KUV").string() + platform::kPathSeparator;
  LoadRows({{"self.txt", workFolder, "2003/04/01 09:05"}});
  rows.Select(0);
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes.back(), (RecordedBox{"error", text::SameFile("self.txt")}));
  EXPECT_EQ(ReadFile(WorkCopy("self.txt")), "only copy");
  EXPECT_EQ(rows.Count(), 1);
}

TEST_F(DiscardFileTest, LogThatCannotBeWrittenIsFatalAndKeepsTheRow) {
  TakeInEdited("log.txt");
  std::filesystem::remove_all(PathOf(work_area::BackupFolder()));
  WriteFile(temp_.File("KUV") + platform::kPathSeparator + "BACKUP", "a file in the way");
  boxes.QueueAnswers({true});

  EXPECT_EXIT(dlg.DiscardFile(), EndedByFatalStop, "fatal");

  if (DeathTestSharesFiles()) {
    EXPECT_EQ(SavedRows().size(), 1u);
    EXPECT_EQ(ReadFile(WorkCopy("log.txt")), "edited");
    EXPECT_TRUE(platform::IsWritable(Shared("log.txt")));  // released before the backup
  }
}

TEST_F(DiscardFileTest, FailedBackupCopyIsFatalAndKeepsTheWorkCopy) {
  TakeInEdited("bk.txt");
  std::int64_t now = platform::CurrentTime();
  for (int second = 0; second < 10; ++second) {
    platform::LocalTime t = platform::ToLocalTime(now + second);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    std::filesystem::create_directories(PathOf(work_area::BackupFolder() + stamp) / "bk.txt");
  }
  boxes.QueueAnswers({true});

  EXPECT_EXIT(dlg.DiscardFile(), EndedByFatalStop,
              ::testing::HasSubstr("fatal\n" + text::BackupFailed()));

  if (DeathTestSharesFiles()) {
    EXPECT_EQ(SavedRows().size(), 1u);
    EXPECT_EQ(ReadFile(WorkCopy("bk.txt")), "edited");
  }
}

}  // namespace
}  // namespace ruduvive::testing
