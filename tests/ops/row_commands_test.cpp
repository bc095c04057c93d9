// What the five commands on the selected row have in common: the empty selection, rows
// of a tampered include file (a name that leads out of the work folder, a source folder
// that is not a plain absolute one, two rows on one work copy), and (for the two that
// change files) a row whose source is its own work copy and the fatal stops around the
// backup.

#include <ostream>
#include <string>
#include <vector>

#include "ops/ops_fixture.h"
#include "platform/file_system.h"
#include "support/fail_call.h"
#include "platform/local_time.h"
#include "store/backup_snapshot.h"
#include "ops/texts/backup_snapshot_texts.h"
#include "ops/texts/discard_file_texts.h"
#include "ops/texts/include_file_texts.h"
#include "ops/texts/open_commands_texts.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/row_release_texts.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::testing {
namespace {

using std::chrono::hours;

struct RowCommand {
  const char* name;
  CommandOutcome (CFilerDlg::*run)();
  std::string (*unsafeRow)(std::string_view fileName, std::string_view reason);
};

void PrintTo(const RowCommand& command, std::ostream* out) { *out << command.name; }

const RowCommand kReturn{"Return", &CFilerDlg::ReturnFile, texts::return_file::UnsafeRow};
const RowCommand kDiscard{"Discard", &CFilerDlg::DiscardFile, texts::discard_file::UnsafeRow};
const RowCommand kOpenWorkCopy{"OpenWorkCopy", &CFilerDlg::OpenWorkCopy,
                               texts::open_commands::UnsafeRow};
const RowCommand kOpenWith{"OpenWith", &CFilerDlg::OpenWith, texts::open_commands::UnsafeRow};
const RowCommand kOpenSourceFolder{"OpenSourceFolder", &CFilerDlg::OpenSourceFolder,
                                   texts::open_commands::UnsafeRow};

std::string NameOf(const ::testing::TestParamInfo<RowCommand>& info) { return info.param.name; }

class RowCommandTest : public OpsTest, public ::testing::WithParamInterface<RowCommand> {
 protected:
  CommandOutcome Run() { return (dlg.*GetParam().run)(); }
};

// Only the notice: the work area is not ensured, the include file is not rewritten and
// nothing reaches the desktop.
TEST_P(RowCommandTest, WithNothingSelectedShowsOnlyTheNotice) {
  TakeInAndSelect("a.txt", "a");
  rows.Select(-1);
  std::filesystem::remove_all(PathOf(work_area::BackupFolder()));
  WriteFile(work_area::IncludeFile(), "left as it is\n");

  EXPECT_EQ(Run(), CommandOutcome::kNothingSelected);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"selection", "リストは何も選択されてません。"}}));
  EXPECT_EQ(ReadFile(work_area::IncludeFile()), "left as it is\n");
  EXPECT_FALSE(Exists(work_area::BackupFolder()));
  EXPECT_TRUE(shell.calls.empty());
}

// Rows that a damaged or hand-edited include file can hold: refused before any question,
// the file outside untouched, the row kept.
TEST_P(RowCommandTest, RowWhoseNameLeavesTheWorkFolderIsRefusedAndKept) {
  std::string outside = temp_.File("victim.txt");
  WriteFile(outside, "outside");
  std::string name = ".." + std::string(1, platform::kPathSeparator) + "victim.txt";
  LoadRows({{name, ShareFolder(), "2003/04/01 09:05"}});
  rows.Select(0);

  EXPECT_EQ(Run(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{
                             {"error", GetParam().unsafeRow(name, texts::kUnsafeName)}}));
  EXPECT_EQ(ReadFile(outside), "outside");
  EXPECT_EQ(rows.Count(), 1);
  EXPECT_EQ(SavedRows().size(), 1u);
  EXPECT_TRUE(SnapshotFolders().empty());
  EXPECT_TRUE(shell.calls.empty());
}

// A source folder that would be completed from the current directory, cut short by a NUL
// or joined onto its last component: refused like an unsafe name, and no file named by
// any reading of it is touched (the taken-in file stays read-only with its work copy).
TEST_P(RowCommandTest, RowWhoseSourceFolderIsNotPlainlyAbsoluteIsRefusedAndKept) {
  const std::string sep(1, platform::kPathSeparator);
  TakeInAndSelect("t.txt", "shared");
  WriteFile(temp_.File("t.txt"), "beside the desk");
  std::string outside = temp_.File("outside.txt");
  WriteFile(outside, "outside");
  platform::SetReadOnly(outside);
  std::string share = ShareFolder();
  const std::vector<std::string> folders = {
      "",                                       // the current folder
      "share" + sep,                            // relative: the share, reached from here
      share.substr(0, share.size() - 1),        // no final separator
      outside + std::string(1, '\0') + share,  // the C path ends at outside.txt
  };
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    LoadRows({{"t.txt", folder, "2003/04/01 09:05"}});
    rows.Select(0);

    EXPECT_EQ(Run(), CommandOutcome::kRefused);

    const std::string refusal = GetParam().unsafeRow("t.txt", texts::kUnsafeSourceFolder);
    EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", refusal}}));
    boxes.boxes.clear();
    EXPECT_EQ(SavedRows().size(), 1u);
  }
  EXPECT_EQ(ReadFile(Shared("t.txt")), "shared");
  EXPECT_FALSE(platform::IsWritable(Shared("t.txt")));
  EXPECT_FALSE(platform::IsWritable(outside));
  EXPECT_EQ(ReadFile(temp_.File("t.txt")), "beside the desk");
  EXPECT_EQ(ReadFile(WorkCopy("t.txt")), "shared");
  EXPECT_TRUE(SnapshotFolders().empty());
  EXPECT_TRUE(shell.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, RowCommandTest,
                         ::testing::Values(kReturn, kDiscard, kOpenWorkCopy, kOpenWith,
                                           kOpenSourceFolder),
                         NameOf);

// The two commands that change files.
struct ChangingCommand {
  const char* name;
  CommandOutcome (CFilerDlg::*run)();
  std::vector<bool> answers;     // a discard asks first
  std::vector<RecordedBox> askedFirst;
  std::string (*sameFile)(std::string_view fileName);
  std::string (*unsafeRow)(std::string_view fileName, std::string_view reason);
};

void PrintTo(const ChangingCommand& command, std::ostream* out) { *out << command.name; }

const std::string kName = "f.txt";

class ChangingCommandTest : public OpsTest,
                            public ::testing::WithParamInterface<ChangingCommand> {
 protected:
  // A taken-in file whose work copy was edited (and so is newer than its source).
  void TakeInEdited() {
    TakeInAndSelect(kName, "old");
    WriteFile(WorkCopy(kName), "new");
    ShiftModified(WorkCopy(kName), hours(1));
  }
  CommandOutcome Run() {
    for (bool answer : GetParam().answers) boxes.QueueAnswers({answer});
    return (dlg.*GetParam().run)();
  }
  // The fatal stops end the process before the list is saved: the include file still
  // lists the row as last saved, and neither file nor the source's mark has changed.
  void ExpectAllKeptAfterTheStop() {
    if (!DeathTestSharesFiles()) return;
    auto saved = SavedRows();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].fileName, kName);
    EXPECT_EQ(ReadFile(WorkCopy(kName)), "new");
    EXPECT_EQ(ReadFile(Shared(kName)), "old");
    // Both keep the source's mark through the backup.
    EXPECT_FALSE(platform::IsWritable(Shared(kName)));
  }
};

TEST_P(ChangingCommandTest, RowWhoseSourceIsItsOwnWorkCopyIsRefused) {
  WriteFile(WorkCopy(kName), "only copy");
  std::string workFolder =
      (std::filesystem::current_path() / "KUV").string() + platform::kPathSeparator;
  LoadRows({{kName, workFolder, "2003/04/01 09:05"}});
  rows.Select(0);

  EXPECT_EQ(Run(), CommandOutcome::kRefused);

  std::vector<RecordedBox> expected = GetParam().askedFirst;
  expected.push_back({"error", GetParam().sameFile(kName)});
  EXPECT_EQ(boxes.boxes, expected);
  EXPECT_EQ(ReadFile(WorkCopy(kName)), "only copy");
  EXPECT_EQ(rows.Count(), 1);
}

TEST_P(ChangingCommandTest, LogThatCannotBeWrittenIsFatalAndKeepsEverything) {
  TakeInEdited();
  std::filesystem::remove_all(PathOf(work_area::BackupFolder()));
  WriteFile(temp_.File("KUV") + platform::kPathSeparator + "BACKUP", "a file in the way");

  EXPECT_EXIT(Run(), EndedByFatalStop,
              ::testing::AllOf(::testing::HasSubstr("fatal\n" + work_area::BackupFolder()),
                               ::testing::HasSubstr(texts::LogCannotOpen(""))));

  ExpectAllKeptAfterTheStop();
}

// A read-only include file could not record the change: the command stops before its
// question and before it touches a file.
TEST_P(ChangingCommandTest, ReadOnlyIncludeFileStopsTheCommandBeforeAnything) {
  TakeInEdited();
  platform::SetReadOnly(work_area::IncludeFile());

  EXPECT_EQ((dlg.*GetParam().run)(), CommandOutcome::kRefused);

  const std::string refusal =
      texts::IncludeFileRefusesSaving(work_area::Shown(work_area::IncludeFile()));
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", refusal}}));
  EXPECT_EQ(ReadFile(WorkCopy(kName)), "new");
  EXPECT_EQ(ReadFile(Shared(kName)), "old");
  EXPECT_FALSE(platform::IsWritable(Shared(kName)));
  EXPECT_EQ(rows.Count(), 1);
  EXPECT_TRUE(SnapshotFolders().empty());
}

// Two rows of a tampered include file on one work copy: neither may be returned or
// discarded, since the work copy would go to the wrong source or be taken from the other
// row. Both are refused clearly, touching nothing.
TEST_P(ChangingCommandTest, RowsThatShareOneWorkCopyAreRefused) {
  std::filesystem::create_directory(temp_.path() / "other");
  std::string otherFolder = temp_.File("other") + platform::kPathSeparator;
  WriteFile(otherFolder + kName, "other source");
  WriteFile(Shared(kName), "source");
  WriteFile(WorkCopy(kName), "work");
  LoadRows({{kName, ShareFolder(), "2003/04/01 09:05"}, {kName, otherFolder, "2003/04/01 09:05"}});
  for (int row : {0, 1}) {
    rows.Select(row);
    EXPECT_EQ((dlg.*GetParam().run)(), CommandOutcome::kRefused);
  }

  const RecordedBox refusal{"error", GetParam().unsafeRow(kName, texts::kListedTwice)};
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{refusal, refusal}));
  EXPECT_EQ(ReadFile(WorkCopy(kName)), "work");
  EXPECT_EQ(ReadFile(Shared(kName)), "source");
  EXPECT_EQ(ReadFile(otherFolder + kName), "other source");
  EXPECT_EQ(SavedRows().size(), 2u);
  EXPECT_TRUE(SnapshotFolders().empty());
}

// The source keeps its read-only mark through a return's backup.
TEST_P(ChangingCommandTest, FailedBackupCopyIsFatalAndKeepsEverything) {
  TakeInEdited();
  FailCall blocked(Calls().copyTimes, 1, Calls().ioError, "BACKUP");

  EXPECT_FATAL_STOP(Run(), ::testing::HasSubstr("fatal\n" + texts::BackupFailed()));

  ExpectAllKeptAfterTheStop();
}

// A row whose work copy is gone is said to be what it is, whichever command is asked,
// and released (the source writable, the row off the list and the file) only on OK.
struct ReleaseCase {
  const char* name;
  bool sourceThere;
  bool answer;
};

TEST_P(ChangingCommandTest, RowWithoutItsWorkCopyIsReleasedOnlyAfterTheQuestion) {
  for (const ReleaseCase& c : {ReleaseCase{"Ok", true, true}, ReleaseCase{"Cancel", true, false},
                               ReleaseCase{"SourceGoneToo", false, true}}) {
    SCOPED_TRACE(c.name);
    LoadRows({});
    TakeInEdited();
    platform::RemoveFile(WorkCopy(kName));
    if (!c.sourceThere) {
      platform::SetWritable(Shared(kName));
      platform::RemoveFile(Shared(kName));
    }
    boxes.QueueAnswers({c.answer});

    EXPECT_EQ((dlg.*GetParam().run)(),
              c.answer ? CommandOutcome::kRefused : CommandOutcome::kDeclined);

    EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{
                               {"warning", texts::row_release::ConfirmRelease(kName)}}));
    EXPECT_EQ(rows.Count(), c.answer ? 0 : 1);
    EXPECT_EQ(SavedRows().size(), c.answer ? 0u : 1u);
    if (c.sourceThere) {
      EXPECT_EQ(platform::IsWritable(Shared(kName)), c.answer);
      EXPECT_EQ(ReadFile(Shared(kName)), "old");
    }
    EXPECT_TRUE(SnapshotFolders().empty());
    boxes.boxes.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ChangingCommandTest,
    ::testing::Values(
        ChangingCommand{"Return", &CFilerDlg::ReturnFile, {}, {},
                        texts::return_file::SameFile, texts::return_file::UnsafeRow},
        ChangingCommand{"Discard",
                        &CFilerDlg::DiscardFile,
                        {true},
                        {{"question", texts::discard_file::ConfirmErase(kName)}},
                        texts::discard_file::SameFile,
                        texts::discard_file::UnsafeRow}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
