#pragma once
// The steps, one implementation per OS, from which the portable file algorithms of this
// layer are made (replace_file.cpp, case_probe.cpp, file_copy.cpp). Internal to
// src/platform.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/copy_progress.h"
#include "platform/os_status.h"

namespace platform::primitives {

// An open file (a descriptor or a handle), closed on every path out.
class OpenFile {
 public:
  OpenFile() = default;
  explicit OpenFile(std::intptr_t handle) : handle_(handle) {}
  OpenFile(OpenFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kInvalid; }
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();  // a file still open is closed unchecked

  bool valid() const { return handle_ != kInvalid; }
  std::intptr_t native() const { return handle_; }

  // All of `bytes`, going on after short writes; a write that makes no progress is a
  // full disk.
  OsStatus Write(std::string_view bytes);
  // Content and status to the disk.
  OsStatus Flush();
  // A failed close of a written file is a failed write: the data may not be on disk.
  OsStatus Close();

  // -1 is both the invalid descriptor and INVALID_HANDLE_VALUE.
  static constexpr std::intptr_t kInvalid = -1;

 private:
  std::intptr_t handle_ = kInvalid;
};

// A file about to be replaced, as found before anything is written.
struct Target {
  std::string path;   // where the new content goes
  bool exists = false;
  int refusal = 0;    // the error for a target that must stay as it is, else 0
  unsigned bits = 0;  // the mode bits or attributes that the new content keeps
};
Target InspectTarget(const std::string& requestedPath);

// Creates a file that must not exist yet, hidden where the system has the attribute and
// `hidden` asks for it; on failure `error` holds the OS error.
OpenFile CreateNew(const std::string& path, int& error, bool hidden = false);
// Opens the file for writing, creating it where it is missing, and empties it. A file
// that cannot be opened at all fails as OsFailure::kOpen.
OsStatus OpenEmptied(const std::string& path, OpenFile& file);
// Opens an existing regular file for writing at its end, never through a link and never
// waiting on a FIFO; `size` is its length before anything is written. Anything but a
// regular file fails as OsFailure::kOpen.
OsStatus OpenAtEnd(const std::string& path, OpenFile& file, std::uint64_t& size);
// Cuts the open file back to `size` bytes.
OsStatus CutBack(OpenFile& file, std::uint64_t size);
// Gives the written, still open temporary the target's bits.
OsStatus KeepBits(OpenFile& file, const Target& target);
// Renames `from` over `to`, replacing it.
OsStatus RenameOver(const std::string& from, const std::string& to);
// Gives the file `from` the name `to` in one step that fails where anything stands under
// `to` (a hard link on POSIX, `from` staying; a move on Windows). kUnsupported where the
// file system has no such step. `error` holds the OS error of a failure.
enum class NamedAnew { kNamed, kTaken, kUnsupported, kFailed };
NamedAnew NameAnew(const std::string& from, const std::string& to, int& error);
// Removes the file, a read-only one too; failure is silent (a leftover at worst).
void RemoveEvenIfReadOnly(const std::string& path);
// Makes a rename into the file's folder durable, where the platform needs that.
void FlushFolderOf(const std::string& path);

// How a copy is read back and compared with what was read from its source before it takes
// the destination's place. The source is fingerprinted as it is read (content_hash.h), so
// one reading of it serves both the copy and the compare.
enum class Verify {
  kNo,            // taken on the word of the write calls
  // Read back through this machine's cache: for files on the local disk (work copies,
  // snapshots), where the cache is what later readers see, and small files keep their speed.
  kThroughCache,
  // Read back from where the file lives: the written pages are flushed, then dropped from
  // this machine's cache where the system allows, and the temporary is read anew through
  // a descriptor of its own, so a share that stored something else than it was sent is
  // caught. For the shared source a return replaces.
  kFromShare,
};

// What a copy may do to its destination, beyond copying content, times and bits. Every
// member says which entry point of file_copy.cpp sets it; a new member is set there too.
// Written with designated initialisers, so each copy reads as what it asks for.
struct CopyPlan {
  // A destination carrying the read-only mark is replaced as any other (a return puts
  // the file back over its marked source). Unset, such a copy fails and leaves it be.
  // ReplaceFileFromCopy sets it.
  bool replaceMarked = false;
  // The copy is on the disk before it takes the destination's place, and so is the
  // rename where the platform needs telling. ReplaceFileFromCopy sets it.
  bool durable = false;
  // What belongs to the place rather than to the content stays with it: on POSIX the
  // old file's owner, group and extended attributes (ACLs among them), on Windows what
  // ReplaceFileW keeps (security descriptor, creation time, short name, named streams).
  // ReplaceFileFromCopy sets it.
  bool keepPlace = false;
  // Whether and how the copy is compared before the rename; a copy that differs fails as
  // OsFailure::kDiffers and leaves the destination as it was. CopyFileWithStatus sets
  // kThroughCache, ReplaceFileFromCopy kFromShare.
  Verify verify = Verify::kNo;
  // Hears of every chunk and may stop the copy between two; none: unwatched. Both entry
  // points pass their caller's.
  CopyProgress* progress = nullptr;
};

// Copies `from` onto `to` through a temporary beside it, renamed into place once whole,
// as file_copy.h describes, and as `plan` says. The failure names no path: the caller
// adds `to`.
OsStatus CopyWithPlan(const std::string& from, const std::string& to, const CopyPlan& plan);

// Who writes a copy's temporary, as its name tells (path_text.h CopyTemporaryFor): this
// machine's name as a name component, a dot, and this process (on POSIX this user and
// this process, "HOST.uUID.PID").
std::string CopyWriter();
// Whether `writer`, read from a temporary's name, is a process of this machine that has
// gone, which can never finish nor remove what it left. Another machine's, a live
// process's, or a writer that cannot be read: false.
bool WriterHasGoneFromThisMachine(const std::string& writer);
// Whether the leftover at `path`, written by `writer`, is this user's to remove. On POSIX
// a regular file whose writer names this user; where the name is of the older form
// without a user, one that this user owns. On Windows, whose process ids say whose the
// file is, any file.
bool IsOwnLeftover(const std::string& writer, const std::string& path);

// A create refused by the folder's rights (not by a full disk or a missing folder).
bool IsFolderRefusal(int error);
bool IsDiskFull(int error);

// Whether a folder that no probe can ask is taken to ignore case: what the platform's
// folders do unless told otherwise.
bool FoldersIgnoreCaseByDefault();
unsigned long ProcessId();

}  // namespace platform::primitives
