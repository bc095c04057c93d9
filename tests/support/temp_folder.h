#pragma once
// A fresh temporary folder per test, removed afterwards, and a guard that makes it the
// current directory for the test (the working area is relative to it).

#include <filesystem>
#include <string>

namespace ruduvive::testing {

class TempFolder {
 public:
  TempFolder();   // creates a unique folder under the system's temporary folder
  ~TempFolder();  // removes it with everything in it, read-only marks included
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder's path with a trailing separator, as the system writes folders.
  std::string Folder() const;
  // path() / name as UTF-8.
  std::string File(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

class CurrentDirectoryGuard {
 public:
  explicit CurrentDirectoryGuard(const std::filesystem::path& folder);
  ~CurrentDirectoryGuard();

 private:
  std::filesystem::path previous_;
};

// Writes `content` to the file, creating or replacing it (a read-only mark is lifted
// first). Fails the test with the path when it cannot.
void WriteFile(const std::string& path, const std::string& content);
// The file's content; fails the test when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace ruduvive::testing
