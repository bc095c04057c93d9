#include "platform/start_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// getcwd fails for a folder that has been deleted or lies outside this process's root;
// the kernel still names it through /proc.
std::string FolderTheKernelNames() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/cwd", buffer.data(), buffer.size());
  if (length > 0 && static_cast<std::size_t>(length) < buffer.size()) {
    return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  const char* shell = std::getenv("PWD");
  return shell != nullptr && *shell != '\0' ? shell : ".";
}

}  // namespace

StartFolder FindStartFolder() {
  StartFolder folder;
  std::vector<char> buffer(256);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) {
      folder.shown = buffer.data();
      return folder;
    }
    if (errno != ERANGE) break;
    buffer.resize(buffer.size() * 2);
  }
  folder.status = OsStatus::Failed("getcwd", errno);
  folder.shown = FolderTheKernelNames();
  return folder;
}

}  // namespace platform
