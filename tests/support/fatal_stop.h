#pragma once
// What the tests of a fatal stop share. FatalExit ends the process with status -1: 255
// as a POSIX parent sees it, -1 on Windows. The scripted FatalExit writes "fatal", a line
// feed and its text to standard error before it ends the process.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ruduvive::testing {

inline bool EndedByFatalStop(int status) {
  return ::testing::ExitedWithCode(255)(status) || ::testing::ExitedWithCode(-1)(status);
}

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

}  // namespace ruduvive::testing
