// The seam itself: a trap fails exactly the call it names, a recording names the file of
// every call, and the table is whole again once the guards end. A trap that cannot fire,
// by its name or by the test's path, fails its test.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/file_fixtures.h"
#include "platform/file_system.h"
#include "platform/flush_to_disk.h"
#include "support/fail_call.h"
#include "support/fatal_stop.h"
#include "support/scripted_ports.h"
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

TEST(OsCallSeamTest, ATrapOnACallTheTableLacksIsRefused) {
  EXPECT_TRUE(platform::seam::IsCall(Calls().write));
  EXPECT_EQ(platform::seam::SetTrap({"wirte", 1, ""}, Calls().ioError),
            platform::seam::kNoSuchCall);
  EXPECT_NONFATAL_FAILURE(FailCall("wirte", 1, Calls().ioError), "no call of that name");
  RecordCalls calls;
  EXPECT_NONFATAL_FAILURE(calls.Position("wirte", ""), "has no call \"wirte\"");
}

TEST(OsCallSeamTest, ATrapThatNeverFiredFailsItsTestUnlessItMayNot) {
  TempFolder temp;
  EXPECT_NONFATAL_FAILURE(
      {
        FailCall elsewhere(Calls().write, 1, Calls().diskFull, "b.txt");
        EXPECT_TRUE(platform::WriteFileInPlace(temp.File("a.txt"), "a"));
      },
      "never fired");
  FailCall elsewhere(Calls().write, 1, Calls().diskFull, "b.txt");
  elsewhere.MayNotFire();
  EXPECT_TRUE(platform::WriteFileInPlace(temp.File("a.txt"), "a"));
}

// The traps of a death test fire in its child: the fatal stop there tells one that did
// not, by its output and its exit status.
TEST(OsCallSeamDeathTest, AFatalStopTellsOfATrapThatNeverFired) {
  TempFolder temp;
  ScriptedMessages messages;
  FailCall elsewhere(Calls().write, 1, Calls().diskFull, "b.txt");
  HandTrapsToDeathTest();
  EXPECT_EXIT(
      {
        platform::WriteFileInPlace(temp.File("a.txt"), "a");
        messages.FatalExit("stopped");
      },
      ::testing::ExitedWithCode(kTrapsNeverFired), "never fired");
  EXPECT_FATAL_STOP(
      {
        platform::WriteFileInPlace(temp.File("b.txt"), "b");
        messages.FatalExit("stopped");
      },
      FatalPattern("stopped"));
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
