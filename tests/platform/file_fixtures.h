#pragma once
// Small file set-ups shared by the platform tests, in std::filesystem terms so that they
// hold on every platform.

#include <chrono>
#include <filesystem>
#include <string>

namespace ruduvive::testing {

inline std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(PathOf(path), ec));
}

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
