// Discarding while one call of the backup fails: the process stops before the work
// copy, the only copy of the edits, is deleted; and the backup reaches the disk before
// the deletion.

#include <ostream>

#include "ops/command_faults.h"
#include "ops/texts/backup_snapshot_texts.h"
#include "ops/texts/discard_file_texts.h"

namespace ruduvive::testing {
namespace {

using ::testing::HasSubstr;

struct SnapshotFaultCase {
  const char* name;
  std::vector<CallFault> faults;
  bool logFails;  // else the copy into the snapshot fails
};

void PrintTo(const SnapshotFaultCase& c, std::ostream* out) { *out << c.name; }

class SnapshotFaultTest : public CommandFaultTest,
                          public ::testing::WithParamInterface<SnapshotFaultCase> {};

TEST_P(SnapshotFaultTest, StopsAndKeepsTheWorkCopy) {
  TakeInEdited("plan.txt");
  boxes.QueueAnswers({true});
  SetFaults(GetParam().faults);

  std::string fatal = GetParam().logFails ? std::string(texts::kLogCannotOpen)
                                          : texts::discard_file::BackupFailed();
  EXPECT_FATAL_STOP(dlg.DiscardFile(), HasSubstr(fatal));

  ExpectRowAndWorkCopyKept("plan.txt");
}

std::vector<SnapshotFaultCase> SnapshotFaultCases() {
  const PlatformCalls& os = Calls();
  // The snapshot folder, named by the year of its time stamp; not the backup folder.
  const std::string snapshot = work_area::BackupFolder() + "2";
  const std::string log = "BackupLog.txt";
  const std::string workCopy = work_area::WorkCopyPath("plan.txt");
  return {
      {"SnapshotFolder", {{os.makeFolder, 1, snapshot, os.ioError}}, true},
      {"CreateLog", {{os.create, 1, log, os.accessDenied}}, true},
      {"WriteLog", {{os.write, 1, log, os.diskFull}}, true},
      {"CloseLog", {{os.close, 1, log, os.ioError}}, true},
      {"CopyData", {{os.copyData, 1, workCopy, os.diskFull}}, false},
      {"CopyTimes", {{os.copyTimes, 1, "BACKUP", os.ioError}}, false},
      {"FlushBackup", {{os.flush, 1, "BACKUP", os.ioError}}, false},
  };
}

INSTANTIATE_TEST_SUITE_P(Calls, SnapshotFaultTest, ::testing::ValuesIn(SnapshotFaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandFaultTest, DiscardFlushesTheBackupBeforeDeletingTheWorkCopy) {
  TakeInEdited("plan.txt");
  boxes.QueueAnswers({true});
  RecordCalls calls;

  ASSERT_EQ(dlg.DiscardFile(), CommandOutcome::kDone);

  int flushed = calls.Position(Calls().flush, "BACKUP");
  int deleted = calls.Position(Calls().remove, WorkCopy("plan.txt"));
  ASSERT_NE(flushed, -1) << calls.Text();
  EXPECT_LT(flushed, deleted) << calls.Text();
}

}  // namespace
}  // namespace ruduvive::testing
