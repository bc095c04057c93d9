#pragma once
// Copying a file together with its status.

#include <string>

#include "platform/copy_progress.h"
#include "platform/flush_to_disk.h"  // for callers that reach FlushToDisk through here
#include "platform/os_status.h"

namespace platform {

// Copies the content of `from` onto `to`, creating it or replacing an existing writable
// file, then gives `to` the modification and access times (and on Windows the creation
// time) and the mode or attribute bits of `from`.
//
// Fails, leaving `to` untouched, when `from` cannot be opened or read-checked or `to`
// carries the read-only mark (judged by its bits, so also when running as root).
// Fails when the content was copied but the times or bits could not be applied: the
// callers take success to mean the copy bears the source's status. Such a failure is of
// kind OsFailure::kStatusNotApplied: `to` then holds the whole new content.
// `progress`, where given, hears of every chunk and may stop the copy (copy_progress.h).
OsStatus CopyFileWithStatus(const std::string& from, const std::string& to,
                            CopyProgress* progress = nullptr);

}  // namespace platform
