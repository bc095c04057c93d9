/*
 * Gives tests a folder of their own, and file helpers that report trouble as test failures. Paths
 * are handed out as UTF-8 strings, which the helpers pass through PathOf(). A
 * CurrentDirectoryGuard on a TempFolder belongs after it in the same scope, so that the directory
 * is left before the folder is removed.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/path_rules.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

std::string Utf8(const fs::path& p) {
  auto u8 = p.u8string();
  return std::string(u8.begin(), u8.end());
}

// Adds rights ahead of a removal. The root comes first because it must be listed, and each
// subfolder is changed before increment() enters it. An error in the walk ends it quietly.
void MakeWritableTree(const fs::path& root) {
  std::error_code ec;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(root, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_write | fs::perms::owner_read,
                    fs::perm_options::add, ec);
  }
}

}  // namespace

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0;; ++attempt) {
    path_ = fs::temp_directory_path() /
            ("ruduvive-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::error_code ec;
    // True only when this call made the folder, so two tests never share one. A taken name brings
    // another try with the next counter value; the failure is reported at the 102nd try, when
    // attempt is 101.
    if (fs::create_directory(path_, ec)) {
#ifndef _WIN32
      // Take-in stores folders as the system resolves them: a temporary folder reached
      // through a link would be stored under another spelling.
      path_ = fs::canonical(path_);
#endif
      break;
    }
    if (attempt > 100) {
      ADD_FAILURE() << "cannot create a temporary folder: " << ec.message();
      break;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  MakeWritableTree(path_);
  fs::remove_all(path_, ec);
}

std::string TempFolder::Folder() const { return Utf8(path_) + platform::kPathSeparator; }

std::string TempFolder::File(const std::string& name) const {
  return Utf8(path_) + platform::kPathSeparator + name;
}

CurrentDirectoryGuard::CurrentDirectoryGuard(const fs::path& folder)
    : previous_(fs::current_path()) {
  fs::current_path(folder);
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

void WriteFile(const std::string& path, const std::string& content) {
  std::error_code ec;
  // The error is ignored because a new file has no permissions to change yet.
  fs::permissions(PathOf(path), fs::perms::owner_write, fs::perm_options::add, ec);
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out << content;
  // Closed before the check, so that a failed flush is reported too.
  out.close();
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  std::stringstream content;
  // An empty file sets the fail bit of content, which is not checked, and so reads as an empty
  // string without a failure.
  content << in.rdbuf();
  return content.str();
}

}  // namespace ruduvive::testing
