// The named mutex marks a running instance for every other process of the session, for
// exactly as long as the process that made it runs. All the steps run in one test:
// they share the one fixed name, so they must not run beside each other.

#include <gtest/gtest.h>

#include "child_process.h"
#include "platform/instance_guard.h"

namespace ruduvive::testing {
namespace {

using State = platform::InstanceGuard::State;

int ExitCodeFor(State state) { return kGuardExitBase + static_cast<int>(state); }

int StartAlone() {
  ChildProcess child({L"guard"});
  return child.Finish();
}

TEST(Win32InstanceGuardTest, NamedMutexIsSeenByOtherProcesses) {
  {
    NamedEvent ready;
    NamedEvent release;
    ChildProcess first({L"guard", ready.name(), release.name()});
    ASSERT_TRUE(first.WaitFor(ready));
    EXPECT_EQ(ExitCodeFor(State::kAnotherRunning), StartAlone()) << "while the first runs";
    release.Set();
    EXPECT_EQ(ExitCodeFor(State::kOnlyInstance), first.Finish());
  }
  EXPECT_EQ(ExitCodeFor(State::kOnlyInstance), StartAlone()) << "after the first ended";

  // Another kind of object bearing the name: the program runs on without a guard.
  HANDLE impostor = CreateEventW(nullptr, TRUE, FALSE, L"pszRudUviveAppInstance");
  ASSERT_NE(nullptr, impostor);
  EXPECT_EQ(ExitCodeFor(State::kUnguarded), StartAlone());
  CloseHandle(impostor);
}

}  // namespace
}  // namespace ruduvive::testing
