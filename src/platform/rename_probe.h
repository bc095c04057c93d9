#pragma once
// Telling whether anybody else holds a file.

#include <string>

namespace platform {

enum class ProbeResult {
  kFree,
  kInUse,
  // The rename went through, but whether another user's program holds the file could not
  // be seen (POSIX, unprivileged: the lease is refused to a non-owner and other users'
  // descriptors are hidden). Never to be taken for kFree without asking.
  kCannotTell,
  // The file was renamed away and could not be renamed back, after several tries: it is
  // now under the probe path, and the user must be told so.
  kLeftUnderProbeName,
};

// How often, and how far apart, the way back is tried before the file is reported as
// left under the probe name: a sharing violation there is mostly a passing scanner.
inline constexpr int kMoveBackTries = 5;
inline constexpr int kMoveBackPauseMilliseconds = 20;

// Renames `path` to `probePath` and straight back. Reports kInUse when the first rename
// fails: another party holds the file open, the folder's rights forbid renaming, the
// file is missing, or something already exists at `probePath` (which is never
// replaced). Where the platform lets an open file be renamed (POSIX), a file that
// another process holds open also counts as in use; where nobody's descriptors can be
// ruled out, the result is kCannotTell. A file reported free is back under
// its own name, its content and times unchanged. Lock files of office suites are no
// concern of this probe; its callers weigh that hint.
//
// POSIX: the first call makes the process ignore SIGIO, unless the program handles it:
// a lease that another process's open breaks sends it, and its default ends the process.
platform::ProbeResult ProbeRename(const std::string& path, const std::string& probePath);

// Puts a file that a probe left under `probePath` back under `path`: only when nothing
// is at `path` (never replaced) and a regular file is at `probePath`. True when done.
bool PutBackUnderOwnName(const std::string& probePath, const std::string& path);

// Where the file system has no rename that refuses to replace (POSIX over FUSE, and
// maybe SMB or NFS), a probe first reserves each name it renames to with a placeholder
// file, which a kill can leave behind. The placeholder holds `mark`, which names the
// desk, so that the desk can tell its own leftovers from everybody else's; a probe that
// meets its own mark under a name it needs removes that dead placeholder (one desk runs
// per working area, and it probes one file at a time). Without a mark, placeholders
// stay empty and none is ever taken for the desk's own. Windows makes no placeholders.
void SetPlaceholderMark(const std::string& mark);
// The content of a placeholder made under `mark`.
std::string PlaceholderText(const std::string& mark);
// Whether `path` is a placeholder of this desk's: a regular file of this process's user
// that holds just the mark set above (never when no mark is set).
bool IsOwnPlaceholder(const std::string& path);

}  // namespace platform
