#pragma once
// Word from the system that something changed in a few folders: a name came or went, or
// a file's attributes or content changed. A hint only: network shares often send none,
// and some systems none at all, so a caller also looks again now and then.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class FolderWatch {
 public:
  // Folders that cannot be watched are passed over.
  explicit FolderWatch(const std::vector<std::string>& folders);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Waits at most `upTo` for a change; true when one came (every change noted so far is
  // taken with it). With nothing watched it only sleeps.
  bool WaitForChange(std::chrono::milliseconds upTo);

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
};

}  // namespace platform
