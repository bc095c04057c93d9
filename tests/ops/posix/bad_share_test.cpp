// A return onto a bad share, served by the real slow-share mount with one of its faults:
// writes that land changed and report success, a flush that fails, a disk that fills up.
// Each leaves the source with its old content and its mark, the work copy and the row,
// and says what happened: a share that stored something else is a refusal (nothing was
// replaced), a failed write a stop. Then copies on the local disk that read back other
// than their source: a take-in is refused before the mark, a backup stops the return.

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "ops/ops_fixture.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/take_in_texts.h"
#include "platform/path_text.h"
#include "store/file_tool.h"
#include "support/fail_call.h"
#include "support/posix/slow_share_mount.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOld(2 << 20, 'o');
const std::string kNew((2 << 20) + 3, 'n');

struct ShareFault {
  const char* name;
  std::vector<std::string> options;
  bool refused;          // a refusal the walk goes on from, else a fatal stop
};

void PrintTo(const ShareFault& c, std::ostream* out) { *out << c.name; }

class BadShareTest : public OpsTest, public ::testing::WithParamInterface<ShareFault> {
 protected:
  void SetUp() override {
    if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse here";
    chmod(temp_.path().c_str(), 0755);
    mount_.emplace(temp_.path() / "backing", temp_.path() / "mnt", GetParam().options);
    ASSERT_TRUE(mount_->mounted()) << "slow-share did not mount";
    // Made in the backing folder: a take-in writes nothing to the share but the mark.
    WriteFile(temp_.File("backing") + "/f.txt", kOld);
    ASSERT_EQ(list.TakeIn({Mnt("f.txt")}), 0) << ::testing::PrintToString(boxes.boxes);
    boxes.boxes.clear();
    SelectRow("f.txt");
    WriteFile(WorkCopy("f.txt"), kNew);
    ShiftModified(WorkCopy("f.txt"), std::chrono::hours(1));
    boxes.QueueAnswers({true, true, true});
  }
  void TearDown() override { mount_.reset(); }

  std::string Mnt(const std::string& name) const { return temp_.File("mnt") + "/" + name; }

  void ExpectNothingLost() {
    EXPECT_EQ(ReadFile(Mnt("f.txt")), kOld);
    EXPECT_FALSE(platform::IsWritable(Mnt("f.txt"))) << "the mark went";
    EXPECT_EQ(ReadFile(WorkCopy("f.txt")), kNew);
    ASSERT_EQ(SavedRows().size(), 1u);
    EXPECT_EQ(SavedRows()[0].fileName, "f.txt");
    // The file and the desk's holder record beside it, which stays while the file is held.
    for (const fs::directory_entry& entry : fs::directory_iterator(temp_.path() / "backing")) {
      EXPECT_THAT(entry.path().filename().string(), ::testing::AnyOf("f.txt", ".~lock.f.txt#"))
          << "left on the share";
    }
    EXPECT_TRUE(fs::exists(temp_.path() / "backing" / ".~lock.f.txt#")) << "the record went";
  }

  std::optional<SlowShareMount> mount_;
};

TEST_P(BadShareTest, AReturnLosesNothingAndSaysWhatHappened) {
  if (GetParam().refused) {
    EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back(),
              (RecordedBox{"error", texts::return_file::ShareStoredOtherwise("f.txt")}));
  } else {
    EXPECT_FATAL_STOP(dlg.ReturnFile(), ::testing::HasSubstr(texts::return_file::UploadFailed()));
  }
  ExpectNothingLost();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadShareTest,
    ::testing::Values(ShareFault{"CorruptWrites", {"--corrupt-writes"}, true},
                      ShareFault{"FailingFsync", {"--fail-fsync"}, false},
                      ShareFault{"FullAfterOneMegabyte", {"--full-after", "1"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte of the copy's temporary flipped once it is written, as a failing disk would.
void FlipFirstByteOfTemporaryIn(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(".kuvcopy.", 0) != 0) continue;
    std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
    const char first = static_cast<char>(file.get());
    file.seekp(0);
    file.put(static_cast<char>(first ^ 0x01));
    return;
  }
  ADD_FAILURE() << "no copy temporary in " << folder;
}

class LocalCopyDiffersTest : public OpsTest {};

TEST_F(LocalCopyDiffersTest, ATakeInIsRefusedBeforeTheMark) {
  const std::string source = MakeShared("f.txt", kOld);
  OnCall corrupt(Calls().copyTimes, 1, ".kuvcopy.", platform::seam::When::kAfter,
                 [&] { FlipFirstByteOfTemporaryIn(temp_.path() / "KUV"); });

  EXPECT_EQ(list.TakeIn({source}), 1);

  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.front(),
            (RecordedBox{"error", texts::take_in::Refusal("f.txt", texts::take_in::kCopyDiffered)}));
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_EQ(ReadFile(source), kOld);
  EXPECT_FALSE(Exists(WorkCopy("f.txt")));
  EXPECT_TRUE(SavedRows().empty());
}

TEST_F(LocalCopyDiffersTest, ABackupThatDiffersStopsTheReturnWithTheSourceMarked) {
  TakeInAndSelect("f.txt", kOld);
  WriteFile(WorkCopy("f.txt"), kNew);
  ShiftModified(WorkCopy("f.txt"), std::chrono::hours(1));
  boxes.QueueAnswers({true, true, true});
  OnCall corrupt(Calls().copyTimes, 1, ".kuvcopy.", platform::seam::When::kAfter, [&] {
    for (const std::string& folder : SnapshotFolders()) FlipFirstByteOfTemporaryIn(folder);
  });

  EXPECT_FATAL_STOP(dlg.ReturnFile(), ::testing::HasSubstr(texts::BackupDiffered()));

  EXPECT_EQ(ReadFile(Shared("f.txt")), kOld);
  EXPECT_FALSE(platform::IsWritable(Shared("f.txt")));
  EXPECT_EQ(ReadFile(WorkCopy("f.txt")), kNew);
  EXPECT_EQ(SavedRows().size(), 1u);
}

}  // namespace
}  // namespace ruduvive::testing
