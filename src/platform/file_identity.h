#pragma once
// What tells one version of a file from another beyond its name: who owns it, its size
// and its modification time to the nanosecond. A desk that remembers this of a file it
// took in can later prove that a file it finds elsewhere (under a probe name) is that
// file, and not somebody else's.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileIdentity {
  // The owner as the platform names users (POSIX: the uid as decimal text); empty where
  // the platform gives none cheaply (Windows).
  std::string owner;
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;  // since the Unix epoch, as exact as the file system keeps it
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at `path`, the name itself looked at (a link is not
// followed); nullopt for anything else or nothing.
std::optional<FileIdentity> ReadFileIdentity(const std::string& path);

// What one look at a name tells of a dropped file, the name itself looked at (a link is
// not followed): whether a regular file stands there, whether it has further names (hard
// links), and its identity (nullopt unless it is a regular file). The same as
// KindOfEntry, HasOtherNames and ReadFileIdentity each give, for one status call where
// the platform has one.
struct NamedFile {
  bool plainFile = false;
  bool otherNames = false;
  std::optional<FileIdentity> identity;
};
NamedFile LookAtNamedFile(const std::string& path);

// The owner that a file this process creates gets, in FileIdentity's form.
std::string CurrentOwner();

}  // namespace platform
