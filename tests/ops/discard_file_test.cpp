/*
 * Runs the discard command to its three ends, done, declined and refused, and checks what each
 * leaves of the work copy, the row and the backup.
 */
#include "ops/ops_fixture.h"
#include "platform/file_system.h"
#include "ops/texts/discard_file_texts.h"

namespace ruduvive::testing {
namespace {

namespace text = texts::discard_file;

class DiscardFileTest : public OpsTest {
 protected:
  void TakeInEdited(const std::string& name) {
    // The two contents differ, so a later read tells the source from the edited copy.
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
  // Stops the test here, since the next line indexes the first snapshot.
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(ReadFile(snapshots[0] + platform::kPathSeparator + "d.txt"), "edited");
}

TEST_F(DiscardFileTest, CancelLeavesEverythingAndRewritesTheList) {
  TakeInEdited("d.txt");
  // With the file emptied, the one saved row expected below can only come from a rewrite during
  // the command.
  WriteFile(work_area::IncludeFile(), "");
  boxes.QueueAnswers({false});

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kDeclined);

  EXPECT_EQ(ReadFile(WorkCopy("d.txt")), "edited");
  EXPECT_FALSE(platform::IsWritable(Shared("d.txt")));
  EXPECT_EQ(SavedRows().size(), 1u);
  EXPECT_TRUE(SnapshotFolders().empty());
}

TEST_F(DiscardFileTest, SourceGoneIsRefusedAndTheWorkCopyKept) {
  TakeInEdited("d.txt");
  // Taking in left the source read-only, and Windows deletes no read-only file.
  platform::SetWritable(Shared("d.txt"));
  platform::RemoveFile(Shared("d.txt"));
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kRefused);

  // The question still comes first; the missing source is reported only after the OK.
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"question", text::ConfirmErase("d.txt")},
                                                   {"error", text::MarkFailed("d.txt")}}));
  EXPECT_EQ(ReadFile(WorkCopy("d.txt")), "edited");
  EXPECT_EQ(rows.Count(), 1);
  EXPECT_TRUE(SnapshotFolders().empty());
}

}  // namespace
}  // namespace ruduvive::testing
