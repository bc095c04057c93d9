#pragma once
// Copying a file together with its status.

#include <string>

#include "platform/copy_progress.h"
#include "platform/os_status.h"

namespace platform {

// Copies the content of `from` onto `to`, creating it or replacing an existing writable
// file, then gives `to` the modification and access times (and on Windows the creation
// time) and the permission or attribute bits of `from`; setuid, setgid and sticky bits
// never pass to a copy.
//
// The copy is written under a temporary beside `to` (CopyTemporaryFor, created
// exclusively and never through a link) and renamed onto `to` once whole, so a failure
// or a kill at any moment leaves `to` as it was, never a partial file under its name,
// and a link planted at `to` is replaced, never followed. The temporary is removed on
// failure.
//
// Fails, leaving `to` untouched, when `from` cannot be opened or read-checked or is not
// a regular file, or `to` is a folder or carries the read-only mark (judged by its bits,
// so also when running as root). Fails when the content was copied but the times or
// bits could not be applied: the callers take success to mean the copy bears the
// source's status.
//
// `progress`, where given, hears of every chunk and may stop the copy between two
// (copy_progress.h); a stopped copy leaves `to` as it was, as any failure does.
OsStatus CopyFileWithStatus(const std::string& from, const std::string& to,
                            CopyProgress* progress = nullptr);

// Puts a copy of `from` in the place of `to` for good, the way a return replaces the
// shared file: as CopyFileWithStatus, but `to` may carry the read-only mark, and the
// copy is on the disk before it takes the place of `to`. What belongs to the place
// rather than to the content stays: on POSIX the owner and group of `to` (as far as this
// user may give them) and its extended attributes, POSIX ACLs among them; on Windows
// ReplaceFileW keeps the replaced file's security descriptor, creation time, short name
// and named streams. On failure `to` keeps its old content and its mark. On Windows the
// old file is under ReplacedBackupFor(to) while ReplaceFileW puts the copy in its place
// and is removed once the copy is there (left, whole, where that removal fails), so a
// kill between those steps leaves both versions under names the next start knows.
OsStatus ReplaceFileFromCopy(const std::string& from, const std::string& to,
                             CopyProgress* progress = nullptr);

// Removes from `folder` the temporaries that killed copies left there: those whose name
// says this machine and a process that has gone (CopyTemporaryFor), and this user where
// the name says a user (a return's temporary may already bear the replaced file's
// owner), else which this user owns. Another machine's, a live process's, another
// user's, and those named in an earlier way (without a machine) stay. One listing of the
// folder; a folder that cannot be listed, or a file that will not go, is left as it is.
void RemoveDeadCopyTemporaries(const std::string& folder);

}  // namespace platform
