#pragma once
// Mode bits and the umask, for the tests that judge permissions.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

namespace ruduvive::testing {

inline mode_t ModeOf(const std::string& path) {
  struct stat st = {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Puts the process's umask back when the test ends.
class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : previous_(umask(mask)) {}
  ~UmaskGuard() { umask(previous_); }

 private:
  mode_t previous_;
};

}  // namespace ruduvive::testing
