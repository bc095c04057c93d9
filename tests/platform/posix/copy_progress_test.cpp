// A watched copy hears of every chunk, in order, up to the whole size, then of its
// compare the same way, and stops between two chunks of either when asked, leaving
// nothing behind: through the kernel's copy and through the buffer alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/file_copy.h"
#include "support/fail_call.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

struct Watcher : platform::CopyProgress {
  bool Advance(std::uint64_t done, std::uint64_t total) override {
    std::vector<std::uint64_t>& seen = comparing ? compared : copied;
    seen.push_back(done);
    this->total = total;
    return !(stopAtFirstChunk && done > 0 && comparing == stopWhileComparing);
  }
  void Enter(platform::CopyPhase phase) override {
    comparing = phase == platform::CopyPhase::kComparing;
  }
  bool stopAtFirstChunk = false;
  bool stopWhileComparing = false;
  bool comparing = false;
  std::vector<std::uint64_t> copied, compared;
  std::uint64_t total = 0;
};

struct Path {
  const char* name;
  std::size_t size;
  bool throughBuffer;  // as between two file systems
};

class CopyProgressTest : public ::testing::TestWithParam<Path> {
 protected:
  CopyProgressTest() {
    from_ = temp_.File("from");
    to_ = temp_.File("to");
    WriteFile(from_, std::string(GetParam().size, 'x'));
    noReflink_ = std::make_unique<FailCall>(Calls().reflink, 0, EOPNOTSUPP);
    if (GetParam().throughBuffer) {
      noKernelCopy_ = std::make_unique<FailCall>(Calls().copyData, 0, EXDEV);
    }
  }
  TempFolder temp_;
  std::string from_, to_;
  std::unique_ptr<FailCall> noReflink_, noKernelCopy_;
};

TEST_P(CopyProgressTest, EveryChunkIsReportedInOrderUpToTheWhole) {
  Watcher watcher;
  ASSERT_TRUE(platform::CopyFileWithStatus(from_, to_, &watcher));
  for (const std::vector<std::uint64_t>& seen : {watcher.copied, watcher.compared}) {
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), 0u);
    EXPECT_EQ(seen.back(), GetParam().size);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  }
  ASSERT_GE(watcher.compared.size(), 4u) << "the compare is told of chunk by chunk";
  EXPECT_EQ(watcher.total, GetParam().size);
  EXPECT_EQ(std::filesystem::file_size(PathOf(to_)), GetParam().size);
}

TEST_P(CopyProgressTest, AStopEndsTheCopyOrItsCompareAfterTheChunkAndSaysSo) {
  for (bool whileComparing : {false, true}) {
    Watcher watcher;
    watcher.stopAtFirstChunk = true;
    watcher.stopWhileComparing = whileComparing;
    platform::OsStatus status = platform::CopyFileWithStatus(from_, to_, &watcher);
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.cancelled()) << status.Describe();
    EXPECT_EQ((whileComparing ? watcher.compared : watcher.copied).size(), 2u);
    // As any failed copy: nothing under the destination's name, no temporary beside it.
    EXPECT_FALSE(std::filesystem::exists(PathOf(to_)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, CopyProgressTest,
                         ::testing::Values(Path{"KernelCopy", std::size_t(130) << 20, false},
                                           Path{"Buffer", std::size_t(4) << 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
