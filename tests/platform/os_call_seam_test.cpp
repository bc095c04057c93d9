// The seam itself: a trap fails exactly the call it names, a recording names the file of
// every call, and the table is whole again once the guards end.

#include <gtest/gtest.h>

#include "platform/file_fixtures.h"
#include "platform/file_system.h"
#include "platform/flush_to_disk.h"
#include "support/fail_call.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

TEST(OsCallSeamTest, TheNthCallFailsAndTheOthersGoThrough) {
  TempFolder temp;
  {
    FailCall full(Calls().write, 2, Calls().diskFull);
    EXPECT_TRUE(platform::WriteFileInPlace(temp.File("1.txt"), "one"));
    platform::OsStatus second = platform::WriteFileInPlace(temp.File("2.txt"), "two");
    EXPECT_EQ(second.error, Calls().diskFull) << second.Describe();
    EXPECT_STREQ(second.call, Calls().write);
    EXPECT_EQ(second.path, temp.File("2.txt"));
    EXPECT_TRUE(platform::WriteFileInPlace(temp.File("3.txt"), "three"));
    EXPECT_TRUE(full.Fired());
  }
  EXPECT_TRUE(platform::WriteFileInPlace(temp.File("2.txt"), "two"));
  EXPECT_EQ(ReadFile(temp.File("2.txt")), "two");
}

TEST(OsCallSeamTest, ATrapCountsOnlyTheCallsOnItsFile) {
  TempFolder temp;
  FailCall refused(Calls().create, 1, Calls().accessDenied, "b.txt");
  EXPECT_TRUE(platform::WriteFileInPlace(temp.File("a.txt"), "a"));
  EXPECT_TRUE(platform::FailedAtOpen(platform::WriteFileInPlace(temp.File("b.txt"), "b")));
  EXPECT_TRUE(platform::WriteFileInPlace(temp.File("b.txt"), "b"));
}

// A call on a descriptor or handle is named by the file it was opened on.
TEST(OsCallSeamTest, ARecordingNamesTheFileOfEveryCall) {
  TempFolder temp;
  std::string file = temp.File("plan.txt");
  WriteFile(file, "content");
  RecordCalls calls;
  ASSERT_TRUE(platform::FlushToDisk(file));
  int opened = calls.Position(Calls().create, file);
  int flushed = calls.Position(Calls().flush, file);
  int closed = calls.Position(Calls().close, file);
  EXPECT_NE(opened, -1) << calls.Text();
  EXPECT_LT(opened, flushed) << calls.Text();
  EXPECT_LT(flushed, closed) << calls.Text();
}

// Whatever call of a flush fails, the flush fails: a caller about to delete the other
// copy must learn of it.
class FlushFaultTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FlushFaultTest, AFailedCallFailsTheFlush) {
  TempFolder temp;
  std::string file = temp.File("plan.txt");
  WriteFile(file, "content");
  FailCall fault(GetParam(), 1, Calls().ioError, file);
  platform::OsStatus status = platform::FlushToDisk(file);
  EXPECT_TRUE(fault.Fired());
  EXPECT_EQ(status.error, Calls().ioError) << status.Describe();
  EXPECT_EQ(ReadFile(file), "content");
}

INSTANTIATE_TEST_SUITE_P(Calls, FlushFaultTest,
                         ::testing::Values(Calls().create, Calls().flush),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ruduvive::testing
