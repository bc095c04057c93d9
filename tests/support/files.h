#pragma once
// Paths and file checks in std::filesystem terms, so that they hold on every platform.

#include <filesystem>
#include <string>
#include <system_error>

namespace ruduvive::testing {

// The path of a UTF-8 text, as the program names files.
inline std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// True when anything is at the path, a link to nowhere included.
inline bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(PathOf(path), ec));
}

}  // namespace ruduvive::testing
