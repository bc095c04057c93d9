/*
 * Finds the user's home and documents folders from the environment and the desktop's
 * user-dirs.dirs, and creates or enters folders. The documents lookup starts from the home folder
 * and gives nothing without one. Neither lookup checks that its folder exists; creating and
 * entering report failure as an OsStatus naming the path.
 */
#include "platform/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a quoted path, absolute or
// starting with $HOME; empty when the file sets none.
std::string DocumentsFromUserDirs(const std::string& home) {
  std::string config = Variable("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = home + "/.config";
  std::ifstream file(config + "/user-dirs.dirs");
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  std::string found;
  for (std::string line; std::getline(file, line);) {
    // The key is compared first, so back() is never called on an empty line.
    if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // $HOME must be the whole name: with home /home/u, "$HOME/Docs" becomes /home/u/Docs, while
    // "$HOMEX/Docs" stays as it is and is dropped below for its missing leading slash.
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
      value = home + value.substr(5);
    }
    if (!value.empty() && value[0] == '/') found = value;  // the last one counts
  }
  return WithoutTrailingSlashes(found);
}

}  // namespace

std::string HomeFolder() {
  const std::string home = WithoutTrailingSlashes(Variable("HOME"));
  return !home.empty() && home[0] == '/' ? home : "";
}

std::string DocumentsFolder() {
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  const std::string documents = DocumentsFromUserDirs(home);
  // An entry that names the home folder itself is treated like a missing one.
  if (documents.empty() || documents == home) return home + "/Documents";
  return documents;
}

OsStatus MakeFolderIfMissing(const std::string& path, bool& created) {
  created = mkdir(path.c_str(), 0777) == 0;
  if (created) return OsStatus::Ok();
  // Kept now, because the stat below may overwrite errno.
  const int error = errno;
  struct stat st;
  if (error == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    return OsStatus::Ok();
  }
  // When the name is taken by something other than a folder, ENOTDIR says more than EEXIST.
  return OsStatus::Failed("mkdir", error == EEXIST ? ENOTDIR : error).On(path);
}

OsStatus EnterFolder(const std::string& path) {
  if (chdir(path.c_str()) != 0) return OsStatus::Failed("chdir", errno).On(path);
  return OsStatus::Ok();
}

}  // namespace platform
