// Links planted in the backup folder: a snapshot that leads elsewhere is never used.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/path_text.h"
#include "store/backup_snapshot.h"
#include "store/store_test_support.h"
#include "store/work_area.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

// Checks that a symbolic link in place of a snapshot's copy, folder or log is reported as a fault
// even though its target exists. The fixture begins one real snapshot; each test swaps a part of
// it for a link and reads it back by name_.
class SnapshotLinksTest : public InFreshDirectory {
 protected:
  SnapshotLinksTest() {
    fs::create_directories(fs::path("KUV") / "BACKUP");
    WriteFile("secret.txt", "not a backup");
    Snapshot snapshot = BeginBackupSnapshotAt(1234567890, SnapshotKind::BeforeReturn, "plan.txt",
                                              platform::AbsolutePath("plan.txt"));
    folder_ = snapshot.folder;
    // The 14 characters are the time stamp, without the separator that ends folder_.
    name_ = folder_.substr(work_area::BackupFolder().size(), 14);
  }
  std::string folder_, name_;
};

TEST_F(SnapshotLinksTest, ACopyThatIsALinkIsMissing) {
  fs::create_symlink(fs::absolute("secret.txt"), folder_ + "plan.txt");
  EXPECT_EQ(ReadSnapshot(name_)->fault, SnapshotFault::kCopyMissing);
}

TEST_F(SnapshotLinksTest, AFolderOrLogThatIsALinkIsUnusable) {
  WriteFile(folder_ + "plan.txt", "v1");
  fs::rename(folder_, "elsewhere");
  // A link cannot be made under a name that ends in a separator, so that is cut off.
  fs::create_directory_symlink(fs::absolute("elsewhere"), folder_.substr(0, folder_.size() - 1));
  EXPECT_EQ(ReadSnapshot(name_)->fault, SnapshotFault::kNotAFolder);
  EXPECT_FALSE(RemoveSnapshot(*ReadSnapshot(name_)));
  EXPECT_TRUE(fs::exists("elsewhere/plan.txt"));

  // This takes away the link itself, not its target: elsewhere keeps the log that the link made
  // below leads to.
  fs::remove(folder_.substr(0, folder_.size() - 1));
  fs::create_directory(folder_);
  WriteFile(folder_ + "plan.txt", "v1");
  fs::create_symlink(fs::absolute("elsewhere/BackupLog.txt"), folder_ + "BackupLog.txt");
  EXPECT_EQ(ReadSnapshot(name_)->fault, SnapshotFault::kLogUnreadable);
}

}  // namespace
}  // namespace ruduvive::testing
