#pragma once
// Folders and whole files.

#include <optional>
#include <string>
#include <vector>

#include "platform/os_status.h"

namespace platform {

// Creates the folder. True only when this call created it: a folder that is already
// there, or that cannot be made, gives false.
bool CreateFolder(const std::string& path);

// Creates the folder when nothing is at the path yet, never through a link: kNameTaken
// when something (a folder, a file, a link) already has the name.
enum class NewFolder { kCreated, kNameTaken, kFailed };
NewFolder CreateNewFolder(const std::string& path);

// Removes a file (not a folder).
OsStatus RemoveFile(const std::string& path);

// Removes an empty folder (never a link to one); a folder that still holds anything stays.
OsStatus RemoveEmptyFolder(const std::string& path);

// The names in the folder, "." and ".." left out, in no particular order; nullopt when
// the folder cannot be listed (missing, refused, or a listing that broke off).
std::optional<std::vector<std::string>> ListFolder(const std::string& folder);

// True when the file can be opened for reading.
bool CanOpenForReading(const std::string& path);

// The whole content of the regular file, byte for byte; nullopt when it cannot be
// opened or is no regular file (a link, a FIFO: neither is read through nor waited on),
// with the call that failed and the system's reason in `failure` where one is given.
std::optional<std::string> ReadWholeFile(const std::string& path, OsStatus* failure = nullptr);

// The first bytes of a small file that anybody may have put there: opened without
// following a link or waiting on a FIFO, read only when it is a regular file, and never
// more than `maxBytes` of it. `ownedByCurrentUser` tells whether the file belongs to the
// user running this program (on Windows, where a share tells no owner, always true).
struct SmallFile {
  enum class Kind { kMissing, kNotAFile, kUnreadable, kRead } kind = Kind::kMissing;
  std::string bytes;
  bool cut = false;  // the file is longer than what was read
  bool ownedByCurrentUser = false;
};
SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes);
// The same for the last `maxBytes` of the file (`cut` when there is more before them):
// the end of a record that grows by appended lines, read without the rest of it.
SmallFile ReadEndOfFile(const std::string& path, std::size_t maxBytes);

// Whether the two regular files hold the same bytes, read in chunks (a file of any size
// costs no more memory); false when either cannot be read or is no regular file.
bool SameContent(const std::string& a, const std::string& b);

// Creates the file or empties an existing one, then writes `bytes` (which may be empty)
// into it and closes it. Every write and the close are checked.
OsStatus WriteFileInPlace(const std::string& path, const std::string& bytes);

// Creates the file, which must not exist yet, and writes `bytes` into it. Never follows
// a link and never opens an existing file: anything at the path makes it fail
// (OsFailure::kOpen, the system's error for an existing name). Every write and the close
// are checked. kHidden gives it the hidden attribute where the system has one.
enum class Visibility { kShown, kHidden };
OsStatus WriteNewFile(const std::string& path, const std::string& bytes,
                      Visibility visibility = Visibility::kShown);
// As WriteNewFile, but nobody who reads the file ever sees it part-written: the bytes go
// into a temporary of this process beside it (named as a copy's, so that a kill's
// leftover is removed as a dead copy's), which then takes the name in one step that
// fails where anything stands there. Where the file system has no such step, as
// WriteNewFile.
OsStatus WriteNewFileWhole(const std::string& path, const std::string& bytes,
                           Visibility visibility = Visibility::kShown);

// Adds `bytes` at the end of the existing regular file and flushes them to the disk: a
// record that grows a few lines at a time costs those lines, not a rewrite. Never creates
// the file, never follows a link. When a write or the flush fails, the file is cut back
// to the length it had, so that it holds what it held before (unless that fails too).
OsStatus AppendToFile(const std::string& path, const std::string& bytes);

// Whether ReplaceFileContent may give up its guarantee (the old or the new content,
// never a torn file) so as to save at all.
enum class InPlace {
  // Never: a folder that forbids creating the temporary fails the save (kOpen), and the
  // file keeps its old content. For files that must be whole or not be written.
  kNever,
  // Where the folder's rights forbid creating the temporary but the existing file may
  // be written, the file is rewritten in place as the only way left, on every platform
  // alike: for a file the user must be able to save wherever it lies, at the risk of a
  // torn file if that write fails (kRewriteInPlaceCall below).
  kWhenFolderRefusesTemporary,
};

// Replaces the file with `bytes` so that a crash, a kill or a full disk at any moment
// leaves either the old or the new content on disk, never a torn file: a temporary
// file in the same folder, flushed, renamed over the target, the folder flushed. A
// temporary left by an earlier crash is cleared. On failure the old file is untouched
// and the temporary is removed. `inPlace` says whether a folder that refuses the
// temporary makes the file be rewritten in place instead.
OsStatus ReplaceFileContent(const std::string& path, const std::string& bytes,
                            InPlace inPlace = InPlace::kNever);

// The `call` labels of the failures that callers act on, by their kind (OsFailure):
// kOpen when the file, or its temporary, could not be opened or created at all (nothing
// was written; a folder in the file's place, for example). Later failures name the call
// that failed; so does a disk too full to take even the empty temporary
// (kCreateTemporary), which is a failed write like any other on a full disk, not a file
// that cannot be opened.
inline constexpr char kOpenFileCall[] = "open";
inline constexpr char kCreateTemporaryCall[] = "create temporary";
// kRewriteInPlace: ReplaceFileContent had to rewrite the file in place
// (InPlace::kWhenFolderRefusesTemporary) and that failed after the file was emptied:
// unlike every other failure, the old content is then gone and the file may be
// incomplete.
inline constexpr char kRewriteInPlaceCall[] = "rewrite in place";

inline bool FailedAtOpen(const OsStatus& status) {
  return !status.ok() && status.kind == OsFailure::kOpen;
}

inline bool LeftFileIncomplete(const OsStatus& status) {
  return !status.ok() && status.kind == OsFailure::kRewriteInPlace;
}

}  // namespace platform
