#pragma once
// What the tests of a fatal stop share. FatalExit ends the process with status -1: 255
// as a POSIX parent sees it, -1 on Windows. The scripted FatalExit writes "fatal", a line
// feed and its text to standard error before it ends the process; where a trap set for
// the stop never fired, it says so and ends with kTrapsNeverFired instead.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/fail_call.h"

namespace ruduvive::testing {

inline bool EndedByFatalStop(int status) {
  return ::testing::ExitedWithCode(255)(status) || ::testing::ExitedWithCode(-1)(status);
}

// What the scripted FatalExit ends with when a trap that had to fire did not.
inline constexpr int kTrapsNeverFired = 3;

// A death test of a fatal stop. The traps set before it fire in the child, which checks
// them as it stops (see above).
#define EXPECT_FATAL_STOP(statement, matcher)                                      \
  do {                                                                             \
    ::ruduvive::testing::HandTrapsToDeathTest();                                   \
    EXPECT_EXIT(statement, ::ruduvive::testing::EndedByFatalStop, matcher);        \
  } while (false)

// Whether a death test's child works on this process's files. Where death tests fork,
// what the fatal stop left on disk can be checked afterwards; on Windows the child
// re-runs the test from its start, in folders of its own.
inline bool DeathTestSharesFiles() {
#ifdef GTEST_OS_WINDOWS
  return false;
#else
  return GTEST_FLAG_GET(death_test_style) == "fast";
#endif
}

// A death-test pattern that matches `text` literally, whatever it holds.
inline std::string Literally(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::string_view("\\.^$*+?()[]{}|").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// The scripted FatalExit's output for `text`, as a death-test pattern.
inline std::string FatalPattern(const std::string& text) { return Literally("fatal\n" + text); }

// A death-test pattern of a line that names a file or folder in full ("/...", "C:\...")
// and ends in `end`, with the line feeds around it. The full path itself cannot be known
// here: on Windows the child runs in temporary folders of its own.
inline std::string FullPathLinePattern(const std::string& end) {
#ifdef GTEST_OS_WINDOWS
  return "\n\\w:\\\\.*" + Literally(end) + "\n";
#else
  return "\n/.*" + Literally(end) + "\n";
#endif
}

}  // namespace ruduvive::testing
