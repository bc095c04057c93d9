#pragma once
// A file's status in the shape every caller expects: whole-second times and the
// attribute bits of the Windows file status record. On POSIX the bits are derived from
// the file's type and mode (see posix/file_status.cpp).

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum FileAttribute : unsigned {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolume = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

struct FileStatus {
  std::int64_t modified = 0;   // seconds since the epoch, sub-seconds cut
  std::int64_t accessed = 0;
  std::int64_t created = 0;    // Windows only; 0 on POSIX
  std::uint64_t size = 0;
  unsigned attributes = 0;     // FileAttribute bits
  unsigned mode = 0;           // POSIX permission bits (07777); 0 on Windows
};

// The status of the file or folder at `path`; nullopt when it cannot be read (missing,
// unreachable, or the path is empty).
std::optional<FileStatus> ReadFileStatus(const std::string& path);

// What stands under a name, the name itself looked at and never followed. kOther is a
// link, even a dangling one (on Windows any reparse point), a fifo, a socket or a
// device. A command that writes to or changes the mode of a file must not reach another
// file through a link planted under its name.
enum class EntryKind { kNothing, kPlainFile, kFolder, kOther };
EntryKind KindOfEntry(const std::string& path);

// Whether anything exists under this name, a link counting as itself.
inline bool NameExists(const std::string& path) {
  return KindOfEntry(path) != EntryKind::kNothing;
}
// Whether the name itself is a regular file: not a link to one, nor a folder, a fifo or
// a device. False when nothing is there.
inline bool IsPlainFile(const std::string& path) {
  return KindOfEntry(path) == EntryKind::kPlainFile;
}
// Whether a link, a fifo, a socket or a device stands at the path: neither a regular
// file nor a folder.
inline bool HoldsLinkOrSpecialFile(const std::string& path) {
  return KindOfEntry(path) == EntryKind::kOther;
}

// True when the plain file at `path` has further names (hard links) besides this one.
// A return replaces the content under one name only: the others would keep the old
// content, and stay marked read-only for good. False when nothing is there.
bool HasOtherNames(const std::string& path);

// True when both paths name one existing file: the same file reached through two names,
// a link, or a folder that is another one's alias. Copying such a file onto itself and
// then deleting "the other one" would lose it.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace platform
