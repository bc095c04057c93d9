#pragma once
// Small file set-ups shared by the platform tests, in std::filesystem terms so that they
// hold on every platform.

#include <chrono>
#include <filesystem>
#include <string>

#include "support/files.h"

namespace ruduvive::testing {

// Moves the file's modification time days into the past, so that a copy or a probe that
// lost it would show a fresh time instead.
inline void AgeFile(const std::string& path, int days = 3) {
  auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * days);
  std::filesystem::last_write_time(PathOf(path), when);
}

// The read-only mark put on without the code under test.
inline void RemoveWriteBits(const std::string& path) {
  namespace fs = std::filesystem;
  fs::permissions(PathOf(path), fs::perms::owner_write | fs::perms::group_write |
                                    fs::perms::others_write,
                  fs::perm_options::remove);
}

}  // namespace ruduvive::testing
