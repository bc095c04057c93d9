// A file with holes is copied as one: its data at the same offsets, its size, and about
// as few blocks on the disk, through the kernel's copy and the buffer, on the local disk
// and on tmpfs; the watcher still counts the whole size.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/file_copy.h"
#include "support/fail_call.h"
#include "support/files.h"
#include "support/posix/sparse_file.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

struct stat StatOf(const std::string& path) {
  struct stat st = {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

struct Watcher : platform::CopyProgress {
  bool Advance(std::uint64_t done, std::uint64_t total) override {
    last = done;
    this->total = total;
    return !(stopPastFirstHole && done > static_cast<std::uint64_t>(kDataAt[1]));
  }
  bool stopPastFirstHole = false;
  std::uint64_t last = 0, total = 0;
};

// A folder of its own on tmpfs, removed with what it holds.
class ShmFolder {
 public:
  ShmFolder() {
    static int counter = 0;
    path_ = "/dev/shm/ruduvive-sparse-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    std::filesystem::create_directory(path_);
  }
  ~ShmFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct SparseCase {
  const char* name;
  bool sourceOnTmpfs, copyOnTmpfs;
  bool throughBuffer;  // the kernel's copy refused, as between two file systems
};

class SparseCopyTest : public ::testing::TestWithParam<SparseCase> {
 protected:
  void SetUp() override {
    if (StatOf("/dev/shm").st_dev == StatOf(local_.path().string()).st_dev) {
      GTEST_SKIP() << "/dev/shm and the temporary folder share a file system";
    }
    source_ = GetParam().sourceOnTmpfs ? shm_.File("sparse.img") : local_.File("sparse.img");
    copy_ = GetParam().copyOnTmpfs ? shm_.File("copy.img") : local_.File("copy.img");
    MakeSparse(source_);
    ASSERT_LT(BlocksOf(source_) * 512, kSparseSize / 100) << "no holes made here";
    // A reflink would keep the holes by itself: the copy under test is the other one.
    noReflink_ = std::make_unique<FailCall>(Calls().reflink, 0, EOPNOTSUPP);
    if (GetParam().throughBuffer) {
      noKernelCopy_ = std::make_unique<FailCall>(Calls().copyData, 0, EXDEV);
      // Between two file systems the kernel copy may never be tried for a range.
      noKernelCopy_->MayNotFire();
    }
  }

  TempFolder local_;
  ShmFolder shm_;
  std::string source_, copy_;
  std::unique_ptr<FailCall> noReflink_, noKernelCopy_;
};

TEST_P(SparseCopyTest, KeepsTheHolesAndCountsThemAsDone) {
  for (auto* copy : {platform::CopyFileWithStatus, platform::ReplaceFileFromCopy}) {
    Watcher watcher;
    platform::OsStatus status = copy(source_, copy_, &watcher);

    ASSERT_TRUE(status) << status.Describe();
    ExpectSparseCopy(copy_, BlocksOf(source_));
    EXPECT_EQ(watcher.total, static_cast<std::uint64_t>(kSparseSize));
    EXPECT_EQ(watcher.last, static_cast<std::uint64_t>(kSparseSize));
  }
}

TEST_P(SparseCopyTest, AStopBetweenTwoExtentsLeavesNothing) {
  Watcher watcher;
  watcher.stopPastFirstHole = true;

  platform::OsStatus status = platform::CopyFileWithStatus(source_, copy_, &watcher);

  EXPECT_TRUE(status.cancelled()) << status.Describe();
  EXPECT_FALSE(std::filesystem::exists(copy_));
  const std::string folder = std::filesystem::path(copy_).parent_path().string();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            GetParam().sourceOnTmpfs == GetParam().copyOnTmpfs ? 1 : 0)
      << "a temporary was left";
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, SparseCopyTest,
    ::testing::Values(SparseCase{"LocalKernelCopy", false, false, false},
                      SparseCase{"LocalThroughBuffer", false, false, true},
                      SparseCase{"LocalToTmpfs", false, true, true},
                      SparseCase{"TmpfsToLocal", true, false, true},
                      SparseCase{"TmpfsKernelCopy", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The extents are found as the copy goes: a failure to find the next one fails the copy,
// which leaves the destination as it was.
TEST(SparseCopyFaultTest, AFailedLookForTheNextExtentFailsTheCopy) {
  TempFolder temp;
  const std::string source = temp.File("sparse.img"), copy = temp.File("copy.img");
  MakeSparse(source);
  WriteFile(copy, "old");
  FailCall noReflink(Calls().reflink, 0, EOPNOTSUPP);
  // The first two set out from the start: the look for holes and the way back.
  FailCall third("lseek", 3, EIO, "sparse.img");

  platform::OsStatus status = platform::CopyFileWithStatus(source, copy);

  EXPECT_EQ(status.error, EIO) << status.Describe();
  EXPECT_EQ(ReadFile(copy), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()),
                          std::filesystem::directory_iterator()),
            2);
}

}  // namespace
}  // namespace ruduvive::testing
