// Files that another process holds open, and refusals that need an unprivileged user.

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include "ops/ops_fixture.h"
#include "support/posix/child_process.h"
#include "support/posix/nobody.h"
#include "store/holder_record.h"
#include "ops/texts/discard_file_texts.h"
#include "ops/texts/holder_texts.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/take_in_texts.h"

namespace ruduvive::testing {
namespace {

// A child process that holds the file open for reading until it is dropped.
class FileHolder {
 public:
  explicit FileHolder(const std::string& path) : child_(HoldOpen(path, "<")) {
    if (!child_.ready()) ADD_FAILURE() << "holder cannot open " << path;
  }

 private:
  ReadyChild child_;
};

class HeldFilesTest : public OpsTest {
 protected:
  void TakeInEditedForNobody(const std::string& name);
};

enum class Holding { kChildProcess, kOfficeLockFile, kOtherSuiteLockFile };

const char* NameOf(Holding holding) {
  switch (holding) {
    case Holding::kChildProcess: return "ChildProcess";
    case Holding::kOfficeLockFile: return "OfficeLockFile";
    case Holding::kOtherSuiteLockFile: return "OtherSuiteLockFile";
  }
  return "?";
}
void PrintTo(Holding holding, std::ostream* os) { *os << NameOf(holding); }

class TakeInHeldSourceTest : public HeldFilesTest, public ::testing::WithParamInterface<Holding> {};

TEST_P(TakeInHeldSourceTest, CopiesThenRefusesAndRemovesTheCopy) {
  std::string source = MakeShared("held.odt", "shared");
  std::unique_ptr<FileHolder> holder;
  switch (GetParam()) {
    case Holding::kChildProcess: holder = std::make_unique<FileHolder>(source); break;
    case Holding::kOfficeLockFile: MakeShared(".~lock.held.odt#", "someone,host,time"); break;
    case Holding::kOtherSuiteLockFile: MakeShared("~$held.odt", "someone"); break;
  }

  EXPECT_EQ(list.TakeIn({source}), 1);

  // A lock file of which nothing can be read says only that an office program has it.
  const std::string inUse = texts::take_in::InUse("held.odt");
  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{
                {"error", GetParam() == Holding::kChildProcess
                              ? inUse
                              : texts::holder::WithOfficeHolder(inUse, "")}}));
  EXPECT_FALSE(Exists(WorkCopy("held.odt")));
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_EQ(rows.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Holders, TakeInHeldSourceTest,
                         ::testing::Values(Holding::kChildProcess, Holding::kOfficeLockFile,
                                           Holding::kOtherSuiteLockFile),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST_F(HeldFilesTest, ReturnRefusesAHeldSourceAndAHeldWorkCopy) {
  namespace text = texts::return_file;
  TakeInAndSelect("r.txt", "shared");
  WriteFile(WorkCopy("r.txt"), "edited");
  {
    FileHolder holder(Shared("r.txt"));
    EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);
  }
  {
    FileHolder holder(WorkCopy("r.txt"));
    EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);
  }
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", text::SourceInUse("r.txt")},
                                                   {"error", text::WorkInUse("r.txt")}}));
  EXPECT_EQ(ReadFile(Shared("r.txt")), "shared");
  EXPECT_EQ(ReadFile(WorkCopy("r.txt")), "edited");
  EXPECT_EQ(SavedRows().size(), 1u);
}

TEST_F(HeldFilesTest, DiscardRefusesAHeldWorkCopyAfterTheQuestion) {
  namespace text = texts::discard_file;
  TakeInAndSelect("d.txt", "shared");
  FileHolder holder(WorkCopy("d.txt"));
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"question", text::ConfirmErase("d.txt")},
                                                   {"error", text::WorkInUse("d.txt")}}));
  EXPECT_FALSE(platform::IsWritable(Shared("d.txt")));
  EXPECT_TRUE(Exists(WorkCopy("d.txt")));
}

// Runs `body` as the unprivileged user nobody in a child (the fast death-test style
// forks), which exits with 0 when the body's expectations held.
void RunAsNobody(const std::function<bool()>& body) {
  EXPECT_EXIT(std::exit(BecomeNobody() && body() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

void OpenToEveryone(const std::string& path, mode_t mode) { chmod(path.c_str(), mode); }

// The shared file belongs to someone else: it may be copied and renamed in its folder,
// but its mark may not be changed.
TEST_F(HeldFilesTest, SourceWhoseMarkCannotBeSetLeavesTheWorkCopyWithoutRow) {
  std::string source = MakeShared("theirs.txt", "theirs");
  OpenToEveryone(temp_.path().string(), 0777);
  OpenToEveryone(ShareFolder(), 0777);
  OpenToEveryone(work_area::WorkFolder(), 0777);
  OpenToEveryone(work_area::IncludeFile(), 0666);
  OpenToEveryone(source, 0666);

  RunAsNobody([&] {
    ScriptedMessages nobodyBoxes;
    IncludeList nobodyRows;
    CDropListCtrl nobodyList(nobodyRows, nobodyBoxes, icons);
    nobodyBoxes.QueueAnswers({true});  // root's programs cannot be seen: take it in anyway
    int refused = nobodyList.TakeIn({source});
    return refused == 1 && nobodyRows.Count() == 0 &&
           nobodyBoxes.boxes == std::vector<RecordedBox>{
                                    {"warning", texts::take_in::CannotTellIfHeld("theirs.txt")},
                                    {"error", texts::take_in::MarkFailed("theirs.txt")}};
  });

  EXPECT_EQ(ReadFile(WorkCopy("theirs.txt")), "theirs");
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_TRUE(SavedRows().empty());
}

// A file taken in by root and edited, with the working area and the share opened to
// nobody: its source stays root's, read-only. Root's record of the hold goes, since
// nobody's desk would rightly take it for another desk's: the file is held as a desk
// from before the records would have left it.
void HeldFilesTest::TakeInEditedForNobody(const std::string& name) {
  TakeInAndSelect(name, "shared");
  std::filesystem::remove(PathOf(HolderRecordPath(Shared(name))));
  WriteFile(WorkCopy(name), "edited");
  ShiftModified(WorkCopy(name), std::chrono::hours(1));
  for (const std::string& folder : {temp_.path().string(), ShareFolder(), work_area::WorkFolder(),
                                    work_area::BackupFolder()}) {
    OpenToEveryone(folder, 0777);
  }
  OpenToEveryone(WorkCopy(name), 0666);
  OpenToEveryone(work_area::IncludeFile(), 0666);
}

bool LimitFileSize(rlim_t bytes) {
  const struct rlimit limit = {bytes, bytes};
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// A file-size limit that the upload exceeds (the backup of the smaller old content
// fits): the write fails as on a full disk, and the fatal stop keeps the row, the work
// copy and the shared file with its old content and its mark.
TEST_F(HeldFilesTest, UploadBeyondTheFileSizeLimitIsFatalAndKeepsTheRowAndTheWorkCopy) {
  TakeInAndSelect("up.txt", "shared");
  WriteFile(WorkCopy("up.txt"), std::string(256 * 1024, 'e'));
  ShiftModified(WorkCopy("up.txt"), std::chrono::hours(1));

  EXPECT_EXIT(
      {
        if (!LimitFileSize(64 * 1024)) std::exit(1);
        dlg.ReturnFile();
        std::exit(0);
      },
      ::testing::ExitedWithCode(255),
      ::testing::HasSubstr("fatal\n" + texts::return_file::UploadFailed()));

  EXPECT_EQ(ReadFile(Shared("up.txt")), "shared");
  EXPECT_FALSE(platform::IsWritable(Shared("up.txt")));
  EXPECT_EQ(ReadFile(WorkCopy("up.txt")), std::string(256 * 1024, 'e'));
  ASSERT_EQ(SavedRows().size(), 1u);
  EXPECT_EQ(SavedRows()[0].fileName, "up.txt");
  ASSERT_EQ(SnapshotFolders().size(), 1u);
  EXPECT_EQ(ReadFile(SnapshotFolders()[0] + "/up.txt"), "shared");
  EXPECT_EQ(SharedNames(), (std::vector<std::string>{".~lock.up.txt#", "up.txt"}))
      << "a partial upload was left beside the shared file, or its holder's record went";
}

// The source is root's in a folder everybody may write: an unprivileged desk cannot
// give the returned file root's owner or set times on root's file, but it never writes
// into that file: the returned content takes its place whole, and the return is done.
TEST_F(HeldFilesTest, UnprivilegedReturnOverAnotherUsersFileReplacesItWhole) {
  TakeInEditedForNobody("o.txt");
  OpenToEveryone(Shared("o.txt"), 0666);
  boxes.QueueAnswers({true, true});  // others' programs unseen; the mark is gone

  EXPECT_EXIT(
      {
        if (!BecomeNobody()) std::exit(1);
        std::exit(dlg.ReturnFile() == CommandOutcome::kDone ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");

  EXPECT_EQ(ReadFile(Shared("o.txt")), "edited");
  EXPECT_FALSE(Exists(WorkCopy("o.txt")));
  EXPECT_TRUE(SavedRows().empty());
  EXPECT_EQ(SharedNames(), std::vector<std::string>{"o.txt"})
      << "a temporary was left beside the shared file";
}

// An unprivileged desk cannot see whether another user's program holds the source: the
// lease is refused to a non-owner and root's descriptors are hidden. It must not call the
// file free: it asks, and Cancel (the default) leaves the file to the colleague writing it.
TEST_F(HeldFilesTest, UnprivilegedReturnAsksWhenAnotherUserMayHoldTheSource) {
  TakeInEditedForNobody("w.txt");
  ReadyChild colleague(HoldOpen(Shared("w.txt"), ">>"));  // root, writing
  ASSERT_TRUE(colleague.ready());

  RunAsNobody([&] {
    ScriptedMessages nobodyBoxes;
    CFilerDlg nobodyDlg(list, nobodyBoxes, shell);
    nobodyBoxes.QueueAnswers({false});
    return nobodyDlg.ReturnFile() == CommandOutcome::kDeclined &&
           nobodyBoxes.boxes == std::vector<RecordedBox>{
                                    {"warning", texts::return_file::CannotTellIfHeld("w.txt")}};
  });

  EXPECT_EQ(ReadFile(Shared("w.txt")), "shared");
  EXPECT_EQ(ReadFile(WorkCopy("w.txt")), "edited");
  EXPECT_EQ(SavedRows().size(), 1u);
  EXPECT_TRUE(SnapshotFolders().empty());
}

}  // namespace
}  // namespace ruduvive::testing
