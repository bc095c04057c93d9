#include "platform/file_identity.h"

#include "platform/posix/os_calls.h"

namespace platform {

std::optional<FileIdentity> ReadFileIdentity(const std::string& path) {
  struct stat st;
  if (posix::Os().lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileIdentity identity;
  identity.owner = std::to_string(st.st_uid);
  identity.size = static_cast<std::uint64_t>(st.st_size);
  identity.modifiedNanoseconds =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return identity;
}

NamedFile LookAtNamedFile(const std::string& path) {
  struct stat st;
  NamedFile named;
  if (posix::Os().lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return named;
  named.plainFile = true;
  named.otherNames = st.st_nlink > 1;
  named.identity = FileIdentity{
      std::to_string(st.st_uid), static_cast<std::uint64_t>(st.st_size),
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  return named;
}

std::string CurrentOwner() { return std::to_string(geteuid()); }

}  // namespace platform
