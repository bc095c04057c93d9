// Returning under failing calls and races: the work copy, the only copy of the edits, is
// deleted only once the returned file is on the share's disk, after the backup; a
// source or work copy that vanishes between two calls takes the branches meant for it.

#include <iterator>
#include <ostream>

#include "ops/command_faults.h"
#include "ops/texts/return_file_texts.h"
#include "platform/file_mode.h"
#include "store/file_tool.h"

namespace ruduvive::testing {
namespace {

namespace text = texts::return_file;
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using platform::seam::When;

TEST_F(CommandFaultTest, ReturnFlushesTheBackupAndTheReturnedFileBeforeDeleting) {
  TakeInEdited("plan.txt");
  RecordCalls calls;

  ASSERT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);

  // The upload is written beside the source and renamed over it once on the disk.
  const std::string upload = ShareFolder() + ".kuvcopy";
  int backupFlushed = calls.Position(Calls().flush, "BACKUP");
  int uploaded = calls.Position(Calls().copyData, WorkCopy("plan.txt"));
  int returnedFlushed = calls.Position(Calls().flush, upload, uploaded);
  int replaced = calls.Position(Calls().replaceKeeping, ShareFolder(), uploaded);
  int deleted = calls.Position(Calls().remove, WorkCopy("plan.txt"));
  ASSERT_NE(backupFlushed, -1) << calls.Text();
  EXPECT_LT(backupFlushed, uploaded) << calls.Text();
  EXPECT_LT(uploaded, returnedFlushed) << calls.Text();
  EXPECT_LT(returnedFlushed, replaced) << calls.Text();
  EXPECT_LT(replaced, deleted) << calls.Text();
}

struct ReturnFaultCase {
  const char* name;
  std::vector<CallFault> faults;
  bool beforeUpload;  // else the upload itself fails
};

void PrintTo(const ReturnFaultCase& c, std::ostream* out) { *out << c.name; }

class ReturnFaultTest : public CommandFaultTest,
                        public ::testing::WithParamInterface<ReturnFaultCase> {};

// Whatever fails, the source keeps its old content and its read-only mark (it is never
// written in place, nor its mark lifted before the upload replaces it), and the work
// copy stays for another try.
TEST_P(ReturnFaultTest, StopsAndKeepsTheWorkCopy) {
  TakeInEdited("plan.txt");
  SetFaults(GetParam().faults);

  std::string fatal = GetParam().beforeUpload ? text::BackupFailed() : text::UploadFailed();
  EXPECT_FATAL_STOP(dlg.ReturnFile(), HasSubstr(fatal));

  ExpectRowAndWorkCopyKept("plan.txt");
  if (DeathTestSharesFiles()) {
    EXPECT_EQ(ReadFile(Shared("plan.txt")), "old");
    EXPECT_FALSE(platform::IsWritable(Shared("plan.txt")));
    EXPECT_EQ(SharedNames(), (std::vector<std::string>{".~lock.plan.txt#", "plan.txt"}))
        << "a partial upload was left beside the source, or its holder's record went";
  }
}

std::vector<ReturnFaultCase> ReturnFaultCases() {
  const PlatformCalls& os = Calls();
  const std::string workCopy = work_area::WorkCopyPath("plan.txt");
  const std::string uploadTemporary = std::string("share") + platform::kPathSeparator + ".kuvcopy";
  return {
      {"FlushBackup", {{os.flush, 1, "BACKUP", os.ioError}}, true},
      {"UploadData", {{os.copyData, 1, workCopy, os.diskFull}}, false},
      {"UploadTimes", {{os.copyTimes, 1, "share", os.ioError}}, false},
      {"FlushReturnedFile", {{os.flush, 1, "share", os.ioError}}, false},
      // Every open of the temporary: on Windows the first is the read-back's, which goes
      // through the cache where an unbuffered open is refused.
      {"UploadTemporary", {{os.create, 0, uploadTemporary, os.accessDenied}}, false},
      {"ReplaceSource", {{os.replaceKeeping, 1, "share", os.accessDenied}}, false},
  };
}

INSTANTIATE_TEST_SUITE_P(Calls, ReturnFaultTest, ::testing::ValuesIn(ReturnFaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Lifts a read-only mark and deletes, as a colleague on the share would.
void Vanish(const std::string& path) {
  fs::permissions(PathOf(path), fs::perms::owner_write, fs::perm_options::add);
  fs::remove(PathOf(path));
}

struct SourceGoneCase {
  const char* name;
  bool answer;        // to "the target is missing, transfer anyway?"
  bool folderGone;    // the share's folder went with it
  CommandOutcome::Kind outcome;
};

void PrintTo(const SourceGoneCase& c, std::ostream* out) { *out << c.name; }

class SourceGoneTest : public CommandFaultTest,
                       public ::testing::WithParamInterface<SourceGoneCase> {};

// The probe found the source; it is gone before its status is read.
TEST_P(SourceGoneTest, AsksBeforeCreatingTheSourceAgain) {
  const SourceGoneCase& c = GetParam();
  TakeInEdited("plan.txt");
  const std::string source = Shared("plan.txt");
  OnCall gone("*", 1, source + kProbeName, When::kAfter, [&] {
    Vanish(source);
    if (c.folderGone) fs::remove_all(PathOf(ShareFolder()));
  });
  boxes.QueueAnswers({c.answer});

  if (c.folderGone) {
    // The text names the source's path, which differs where a death test re-runs the
    // whole test; its fixed part tells the stop apart.
    EXPECT_FATAL_STOP(dlg.ReturnFile(), HasSubstr(std::string(text::kCannotTransfer)));
    ExpectRowAndWorkCopyKept("plan.txt");
    return;
  }
  EXPECT_EQ(dlg.ReturnFile(), c.outcome);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"warning", text::TargetMissing(source)}}));
  EXPECT_TRUE(SnapshotFolders().empty());  // nothing was there to back up
  if (c.answer) {
    EXPECT_EQ(ReadFile(source), "new");
    EXPECT_FALSE(Exists(WorkCopy("plan.txt")));
    EXPECT_TRUE(SavedRows().empty());
  } else {
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(ReadFile(WorkCopy("plan.txt")), "new");
    EXPECT_EQ(SavedRows().size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SourceGoneTest,
    ::testing::Values(SourceGoneCase{"TransferAnyway", true, false, CommandOutcome::kDone},
                      SourceGoneCase{"Cancel", false, false, CommandOutcome::kDeclined},
                      SourceGoneCase{"FolderGoneToo", true, true, CommandOutcome::kDone}),
    [](const auto& info) { return std::string(info.param.name); });

// The probe found the work copy; it is gone before its status is read.
TEST_F(CommandFaultTest, WorkCopyGoneAfterItsProbeIsRefused) {
  TakeInEdited("plan.txt");
  OnCall gone("*", 1, WorkCopy("plan.txt") + kProbeName, When::kAfter,
              [&] { Vanish(WorkCopy("plan.txt")); });

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", text::WorkCopyVanished("plan.txt")}}));
  EXPECT_EQ(ReadFile(Shared("plan.txt")), "old");
  EXPECT_FALSE(platform::IsWritable(Shared("plan.txt")));
  EXPECT_TRUE(SnapshotFolders().empty());
  EXPECT_EQ(SavedRows().size(), 1u);
}

}  // namespace
}  // namespace ruduvive::testing
