// A working area on a file system that folds letter case beyond ASCII, as exFAT, FAT and
// SMB do: an exFAT image mounted through FUSE. Two names that it takes for one never give
// two rows for one work copy.

#include <unistd.h>

#include <optional>

#include "ops/ops_fixture.h"
#include "support/posix/child_process.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/shared_fragments.h"
#include "ops/texts/take_in_texts.h"

namespace ruduvive::testing {
namespace {

std::vector<std::string> Shell(const std::string& script) { return {"/bin/sh", "-c", script}; }

// An exFAT image in `folder`, attached to a loop device (the FUSE driver wants a block
// device when run as root) and mounted at folder/mnt; unmounted and detached again.
class ExfatMount {
 public:
  explicit ExfatMount(const std::filesystem::path& folder)
      : image_((folder / "exfat.img").string()), mountPoint_(folder / "mnt") {
    std::filesystem::create_directory(mountPoint_);
    device_ = RunForOutput(Shell("truncate -s 32M '" + image_ + "' && mkfs.exfat '" + image_ +
                                 "' >/dev/null && losetup --find --show '" + image_ + "'"));
    if (device_.rfind("/dev/", 0) != 0) return;
    mounted_ = RunForOutput(Shell("mount.exfat-fuse '" + device_ + "' '" + mountPoint_.string() +
                                  "' >/dev/null 2>&1 && echo mounted")) == "mounted";
  }
  ~ExfatMount() {
    if (mounted_) RunForOutput(Shell("fusermount3 -u '" + mountPoint_.string() + "'"));
    if (device_.rfind("/dev/", 0) == 0) RunForOutput(Shell("losetup -d '" + device_ + "'"));
  }

  bool mounted() const { return mounted_; }
  // What went wrong, for the test's failure.
  std::string failure() const { return "loop device: " + device_; }
  const std::filesystem::path& path() const { return mountPoint_; }

 private:
  std::string image_;
  std::filesystem::path mountPoint_;
  std::string device_;
  bool mounted_ = false;
};

bool FuseAvailable() { return access("/dev/fuse", R_OK | W_OK) == 0; }

// The working area lies on the exFAT folder; the shared folders stay on the temporary one.
class CaseFoldingFolderTest : public OpsTest {
 protected:
  void SetUp() override {
    if (!FuseAvailable()) GTEST_SKIP() << "no /dev/fuse here: no FUSE file system can be mounted";
    mount_.emplace(temp_.path());
    ASSERT_TRUE(mount_->mounted()) << mount_->failure();
    inMount_.emplace(mount_->path());
    work_area::CreateMissingWorkArea();
    ASSERT_TRUE(platform::FolderIgnoresCase(work_area::WorkFolder()));
    std::filesystem::create_directory(temp_.path() / "other");
  }
  void TearDown() override {
    inMount_.reset();  // leave the mount before it goes
    mount_.reset();
  }
  std::string Other(const std::string& name) const {
    return temp_.File("other") + platform::kPathSeparator + name;
  }

  std::optional<ExfatMount> mount_;
  std::optional<CurrentDirectoryGuard> inMount_;
};

// "Ä.txt" and "ä.txt" differ beyond ASCII: only the folder itself can say they are one.
TEST_F(CaseFoldingFolderTest, TakeInRefusesANameTheFolderTakesForAListedOne) {
  std::string first = MakeShared("Ä.txt", "first");
  std::string second = Other("ä.txt");
  WriteFile(second, "second");

  EXPECT_EQ(list.TakeIn({first}), 0);
  EXPECT_EQ(list.TakeIn({second}), 1);

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{
                {"error", texts::take_in::Refusal("ä.txt", texts::take_in::kDuplicate)}}));
  EXPECT_EQ(SavedRows().size(), 1u);
  EXPECT_EQ(ReadFile(WorkCopy("Ä.txt")), "first");
  EXPECT_TRUE(platform::IsWritable(second));
}

// A tampered include file lists both: the row whose name the folder finds under the other
// spelling is refused; its source never receives the other row's work copy.
TEST_F(CaseFoldingFolderTest, ReturnAndDiscardRefuseARowWhoseWorkCopyHasAnotherSpelling) {
  TakeInAndSelect("Ä.txt", "first");
  WriteFile(WorkCopy("Ä.txt"), "edited");
  WriteFile(Other("ä.txt"), "second");
  LoadRows({rows.Entry(0),
            {"ä.txt", temp_.File("other") + platform::kPathSeparator, "2003/04/01 09:05"}});
  SelectRow("ä.txt");

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);
  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kRefused);

  const std::string refusal =
      texts::return_file::UnsafeRow("ä.txt", texts::kWorkCopyUnderAnotherSpelling);
  EXPECT_EQ(boxes.boxes.front(), (RecordedBox{"error", refusal}));
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(ReadFile(Other("ä.txt")), "second");
  EXPECT_EQ(ReadFile(WorkCopy("Ä.txt")), "edited");
  EXPECT_EQ(SavedRows().size(), 2u);
}

}  // namespace
}  // namespace ruduvive::testing
