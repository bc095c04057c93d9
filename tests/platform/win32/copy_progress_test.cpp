// What a watched copy hears of the system's copy, chunk by chunk, and what a stop between
// two chunks leaves: no temporary, and the destination as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/file_copy.h"
#include "platform/file_fixtures.h"
#include "platform/file_mode.h"
#include "support/temp_folder.h"
#include "support/win32/chunked_copy.h"

namespace ruduvive::testing {
namespace {

using platform::OsStatus;

constexpr std::size_t kChunk = 64 << 10;
// 16 chunks of 65,536 bytes make a source of 1,048,576 bytes, so the last chunk is a full one and
// its report equals the total.
constexpr int kChunks = 16;

// Answers false at its `stopAt`th report of the copy after the start (0: never); the
// reports of the compare that follows are kept apart.
struct Watcher : platform::CopyProgress {
  explicit Watcher(int stopAt = 0) : stopAt(stopAt) {}
  bool Advance(std::uint64_t done, std::uint64_t total) override {
    // Reports of the compare always answer true and stay out of `seen`, so they can neither
    // trigger the stop nor shift the count it depends on.
    if (comparing) {
      compared.push_back(done);
      return true;
    }
    seen.push_back(done);
    totals.push_back(total);
    // The first entry is the report of 0 bytes at the start, hence the minus one: with stopAt 3
    // the entries are 0, 65536, 131072 and 196608, and the fourth answers false.
    return stopAt == 0 || static_cast<int>(seen.size()) - 1 != stopAt;
  }
  void Enter(platform::CopyPhase phase) override {
    comparing = phase == platform::CopyPhase::kComparing;
  }
  int stopAt;
  bool comparing = false;
  std::vector<std::uint64_t> seen, totals, compared;
};

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order; sorting lets listings taken before and after a
  // copy be compared directly.
  std::sort(names.begin(), names.end());
  return names;
}

// The system's own copy of a file of many chunks, watched.
TEST(SystemCopyProgressTest, ReportsInOrderUpToTheWhole) {
  TempFolder temp;
  const std::string from = temp.File("big.bin"), to = temp.File("copy.bin");
  const std::size_t size = std::size_t(6) << 20;
  WriteFile(from, std::string(size, 'b'));
  Watcher watcher;
  ASSERT_TRUE(platform::CopyFileWithStatus(from, to, &watcher));
  EXPECT_EQ(std::filesystem::file_size(PathOf(to)), size);
  ASSERT_GE(watcher.seen.size(), 2u);
  EXPECT_EQ(watcher.seen.front(), 0u);
  EXPECT_EQ(watcher.seen.back(), size);
  EXPECT_TRUE(std::is_sorted(watcher.seen.begin(), watcher.seen.end()));
  ASSERT_GE(watcher.compared.size(), 2u) << "the compare was not told of";
  EXPECT_EQ(watcher.compared.front(), 0u);
  EXPECT_EQ(watcher.compared.back(), size);
  EXPECT_TRUE(std::is_sorted(watcher.compared.begin(), watcher.compared.end()));
  // Two reports, start and end, satisfy every check above, so under Wine those checks still count
  // and only the last one is skipped. Elsewhere a copy of 6 MiB must be heard of in between as
  // well.
  if (watcher.seen.size() == 2 && RunningUnderWine()) {
    GTEST_SKIP() << "Wine's CopyFileExW never calls its progress routine: the watcher hears "
                    "of the start and the end only";
  }
  EXPECT_GT(watcher.seen.size(), 2u);
}

struct StopCase {
  const char* name;
  std::function<OsStatus(const std::string&, const std::string&, platform::CopyProgress*)> copy;
  const char* destination;  // its content beforehand; nullptr: none
  // Looked at only when there is a destination beforehand.
  bool destinationMarked;
  int stopAt;               // the chunk whose report answers stop; 0: none
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class ChunkedCopyTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ChunkedCopyTest, ReportsEveryChunkAndAStopLeavesTheDestinationAsItWas) {
  const StopCase& c = GetParam();
  TempFolder temp;
  const std::string from = temp.File("big.bin"), to = temp.File("copy.bin");
  const std::string content(kChunk * kChunks, 'n');
  WriteFile(from, content);
  if (c.destination != nullptr) {
    WriteFile(to, c.destination);
    if (c.destinationMarked) RemoveWriteBits(to);
  }
  // Taken after the source and any older destination are written, so after a stop an extra name
  // would be a leftover and a missing one a lost file.
  const std::vector<std::string> namesBefore = NamesIn(temp.path());

  // Set up before the copy and in scope until the test ends, so that it covers the whole copy.
  CopyInChunks chunked(kChunk);
  Watcher watcher(c.stopAt);
  OsStatus status = c.copy(from, to, &watcher);

  // The number of chunk reports expected after the start: a stop at 3 gives 3 and thus 4 entries,
  // a whole copy gives 16 and thus 17.
  const int reports = c.stopAt == 0 ? kChunks : c.stopAt;
  // A fatal assertion, because the loop below indexes both vectors up to `reports`.
  ASSERT_EQ(watcher.seen.size(), static_cast<std::size_t>(reports) + 1);
  for (int i = 0; i <= reports; ++i) {
    EXPECT_EQ(watcher.seen[i], kChunk * i) << "report " << i;
    EXPECT_EQ(watcher.totals[i], content.size()) << "report " << i;
  }
  if (c.stopAt == 0) {
    EXPECT_TRUE(status) << status.Describe();
    EXPECT_EQ(ReadFile(to), content);
    return;
  }
  EXPECT_TRUE(status.cancelled()) << status.Describe();
  // A cancelled copy names the destination in its status, not the source.
  EXPECT_EQ(status.path, to);
  EXPECT_EQ(NamesIn(temp.path()), namesBefore);  // no temporary beside it
  if (c.destination != nullptr) {
    EXPECT_EQ(ReadFile(to), c.destination);
    // The content alone would not show a lost read-only mark, so a stopped replace has to leave
    // that as it was too.
    EXPECT_EQ(platform::IsWritable(to), !c.destinationMarked);
  }
  EXPECT_EQ(ReadFile(from), content);
}

// This and the next function give both kinds of copy one signature, so that a StopCase can carry
// either.
OsStatus Copy(const std::string& from, const std::string& to, platform::CopyProgress* progress) {
  return platform::CopyFileWithStatus(from, to, progress);
}
OsStatus Replace(const std::string& from, const std::string& to,
                 platform::CopyProgress* progress) {
  return platform::ReplaceFileFromCopy(from, to, progress);
}

// Stopping at chunk 16 is the edge: all 1,048,576 bytes are already reported, yet the answer must
// still cancel and leave no destination. WholeReplace runs to the end over a read-only file, which
// must not keep the new content out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChunkedCopyTest,
    ::testing::Values(StopCase{"WholeCopy", Copy, nullptr, false, 0},
                      StopCase{"WholeReplace", Replace, "old", true, 0},
                      StopCase{"StopMidCopy", Copy, nullptr, false, 3},
                      StopCase{"StopMidCopyOverAnOlderFile", Copy, "old", false, 3},
                      StopCase{"StopAtTheLastChunk", Copy, nullptr, false, kChunks},
                      StopCase{"StopMidReplaceOfAMarkedFile", Replace, "old", true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
