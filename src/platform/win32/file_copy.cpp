// The copy of file_copy.h on Windows: CopyFileExW onto a temporary, given the source's
// status, then moved over the destination, or put in its place by ReplaceFileW where
// the place is kept.

#include <cstdint>
#include <string>

#include "platform/file_primitives.h"
#include "platform/path_text.h"
#include "platform/win32/attributes.h"
#include "platform/win32/os_calls.h"

namespace platform::primitives {
namespace {

using win32::Os;

// Attempts at a temporary name before the folder counts as refusing one.
constexpr int kTemporaryAttempts = 100;

bool WatcherLetsGoOn(const CopyPlan& plan, std::uint64_t done, std::uint64_t total) {
  return plan.progress == nullptr || plan.progress->Advance(done, total);
}

OsStatus Cancelled() {
  return OsStatus::Failed(OsFailure::kCancelled, "CopyFileExW", ERROR_CANCELLED);
}

// What CopyFileExW's progress routine tells the watcher, and what the watcher answered.
struct ChunkReports {
  CopyProgress* progress;
  bool stopped = false;
  bool reachedEnd = false;
};

// Called by CopyFileExW on the copying thread after each chunk (and at the start of each
// stream, which the watcher already heard of as done 0). Its totals count every stream of
// the file. A stop cancels the copy; the temporary is removed by the caller whatever the
// system left of it.
DWORD CALLBACK ReportChunk(LARGE_INTEGER total, LARGE_INTEGER done, LARGE_INTEGER, LARGE_INTEGER,
                           DWORD, DWORD reason, HANDLE, HANDLE, LPVOID data) {
  auto& reports = *static_cast<ChunkReports*>(data);
  if (reason != CALLBACK_CHUNK_FINISHED) return PROGRESS_CONTINUE;
  const auto doneBytes = static_cast<std::uint64_t>(done.QuadPart);
  const auto totalBytes = static_cast<std::uint64_t>(total.QuadPart);
  reports.reachedEnd = doneBytes >= totalBytes;
  if (reports.progress->Advance(doneBytes, totalBytes)) return PROGRESS_CONTINUE;
  reports.stopped = true;
  return PROGRESS_CANCEL;
}

// The file's identity, for telling another name of the same file.
bool IdentityOf(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE file = Os().CreateFileW(path.c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool known = Os().GetFileInformationByHandle(file, &info) != FALSE;
  Os().CloseHandle(file);
  return known;
}

bool SameFile(const std::wstring& a, const std::wstring& b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  return IdentityOf(a, first) && IdentityOf(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

OsStatus CheckDestination(const std::wstring& from, const std::wstring& to, const CopyPlan& plan) {
  DWORD attributes = win32::ReadAttributes(to);
  if (attributes == INVALID_FILE_ATTRIBUTES) return OsStatus::Ok();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return OsStatus::Failed("CopyFileExW", ERROR_ACCESS_DENIED);
  }
  // CopyFileExW refuses a read-only destination on Windows, but under Wine run as root
  // the missing write bit is ignored: the mark is honoured here in every case.
  if (!plan.replaceMarked && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return OsStatus::Failed("CopyFileExW", ERROR_ACCESS_DENIED);
  }
  if (SameFile(from, to)) return OsStatus::Failed("copy onto itself", ERROR_INVALID_PARAMETER);
  return OsStatus::Ok();
}

// The copy under a name that nothing else uses: CopyFileExW told to fail on an existing
// name, so a leftover or a file of somebody else's is left alone for the next name. Any
// other failure, a stop among them, leaves nothing under the name it had made its own.
OsStatus CopyToTemporary(const std::wstring& from, const std::string& to, ChunkReports& reports,
                         std::wstring& temporary) {
  LPPROGRESS_ROUTINE routine = reports.progress != nullptr ? ReportChunk : nullptr;
  for (int attempt = 1; attempt <= kTemporaryAttempts; ++attempt) {
    temporary = win32::SystemPath(CopyTemporaryFor(to, CopyWriter(), attempt));
    const bool copied = Os().CopyFileExW(from.c_str(), temporary.c_str(), routine, &reports,
                                         nullptr, COPY_FILE_FAIL_IF_EXISTS) != FALSE;
    const DWORD error = copied ? ERROR_SUCCESS : GetLastError();
    if (copied && !reports.stopped) return OsStatus::Ok();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
    RemoveEvenIfReadOnly(win32::Narrow(temporary));
    return reports.stopped ? Cancelled() : OsStatus::Failed("CopyFileExW", static_cast<int>(error));
  }
  return OsStatus::Failed("CopyFileExW", ERROR_FILE_EXISTS);
}

// Called while the copy carries no read-only mark: CopyFileExW gives a new copy the
// source's mark, and Wine then refuses even FILE_WRITE_ATTRIBUTES on it. A durable copy
// is flushed through the same handle.
OsStatus WriteTimes(const std::wstring& path, const WIN32_FILE_ATTRIBUTE_DATA& source,
                    bool durable) {
  HANDLE file = Os().CreateFileW(path.c_str(), durable ? GENERIC_WRITE : FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return win32::LastError("CreateFileW");
  OsStatus status = OsStatus::Ok();
  if (!Os().SetFileTime(file, &source.ftCreationTime, &source.ftLastAccessTime,
                        &source.ftLastWriteTime)) {
    status = win32::LastError("SetFileTime");
  }
  if (status.ok() && durable && !Os().FlushFileBuffers(file)) {
    status = win32::LastError("FlushFileBuffers");
  }
  if (!Os().CloseHandle(file) && status.ok()) status = win32::LastError("CloseHandle");
  return status;
}

OsStatus ApplyStatus(const std::wstring& path, const WIN32_FILE_ATTRIBUTE_DATA& source,
                     bool durable) {
  // The mark, if the source has one, comes last, once the times are in.
  DWORD unmarked = source.dwFileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (!win32::WriteAttributes(path, unmarked)) return win32::LastError("SetFileAttributesW");
  if (OsStatus times = WriteTimes(path, source, durable); !times.ok()) return times;
  if (!win32::WriteAttributes(path, source.dwFileAttributes)) {
    return win32::LastError("SetFileAttributesW");
  }
  return OsStatus::Ok();
}

bool Exists(const std::wstring& path) { return win32::ReadAttributes(path) != INVALID_FILE_ATTRIBUTES; }

// What a failed ReplaceFileW may leave: Windows documents a failure after the replaced
// file was moved to the backup name and before the copy took its place
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2); the old file goes back to its name. A backup
// beside a file still in its place is ours (the name was free before the call) and goes.
void UndoFailedReplace(const std::wstring& to, const std::wstring& backup) {
  if (!Exists(backup)) return;
  if (!Exists(to)) {
    Os().MoveFileExW(backup.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
    return;
  }
  RemoveEvenIfReadOnly(win32::Narrow(backup));
}

// ReplaceFileW refuses a replaced file with the read-only mark: the mark is lifted for
// the call and put back when it fails, so a failed return leaves the source marked.
// The new file's own bits are set again afterwards, as ReplaceFileW merges the old ones
// in; that is cosmetic and never fails a replace that has happened.
//
// Windows moves the replaced file to the backup name before it renames the copy onto
// the file's name. Named by us (ReplacedBackupFor), the old version keeps a name the next
// start knows while a kill may strike between the two (ops/killed_replace.cpp); without
// one the system picks a name of its own that nobody would find. A file already under
// that name (an old version whose removal failed, or one the start could not place) is
// never overwritten: the replace then goes without a backup name, as before, and a kill
// in it leaves only the returned copy to put back.
OsStatus ReplaceKeepingPlace(const std::wstring& temporary, const std::wstring& to,
                             const std::wstring& ownBackup, DWORD sourceAttributes) {
  const std::wstring backup = Exists(ownBackup) ? std::wstring() : ownBackup;
  DWORD old = win32::ReadAttributes(to);
  bool marked = old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY) != 0;
  if (marked && !win32::WriteAttributes(to, old & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY))) {
    return win32::LastError("SetFileAttributesW");
  }
  if (!Os().ReplaceFileW(to.c_str(), temporary.c_str(), backup.empty() ? nullptr : backup.c_str(),
                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    OsStatus failed = win32::LastError("ReplaceFileW");
    if (!backup.empty()) UndoFailedReplace(to, backup);
    if (marked) win32::WriteAttributes(to, old);
    return failed;
  }
  win32::WriteAttributes(to, sourceAttributes);
  if (!backup.empty()) RemoveEvenIfReadOnly(win32::Narrow(backup));
  return OsStatus::Ok();
}

// MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk.
OsStatus MoveIntoPlace(const std::wstring& temporary, const std::wstring& to) {
  if (!Os().MoveFileExW(temporary.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return win32::LastError("MoveFileExW");
  }
  return OsStatus::Ok();
}

}  // namespace

OsStatus CopyWithPlan(const std::string& fromPath, const std::string& toPath,
                      const CopyPlan& plan) {
  const std::wstring from = win32::SystemPath(fromPath), to = win32::SystemPath(toPath);
  // The source's status is taken before its content is read, which may touch its
  // access time.
  WIN32_FILE_ATTRIBUTE_DATA source;
  if (!Os().GetFileAttributesExW(from.c_str(), GetFileExInfoStandard, &source)) {
    return win32::LastError("GetFileAttributesExW");
  }
  if ((source.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return OsStatus::Failed("CopyFileExW", ERROR_ACCESS_DENIED);
  }
  if (OsStatus checked = CheckDestination(from, to, plan); !checked.ok()) return checked;
  const std::uint64_t size =
      (static_cast<std::uint64_t>(source.nFileSizeHigh) << 32) | source.nFileSizeLow;
  if (!WatcherLetsGoOn(plan, 0, size)) return Cancelled();

  std::wstring temporary;
  ChunkReports reports{plan.progress};
  if (OsStatus copied = CopyToTemporary(from, toPath, reports, temporary); !copied.ok()) {
    return copied;
  }
  // Where the system never called the routine (Wine does not), the watcher hears of the
  // end here, and a stop asked for meanwhile still counts.
  const bool goOn = reports.reachedEnd || WatcherLetsGoOn(plan, size, size);
  OsStatus status = goOn ? ApplyStatus(temporary, source, plan.durable) : Cancelled();
  if (status.ok()) {
    bool keepPlace = plan.keepPlace && win32::ReadAttributes(to) != INVALID_FILE_ATTRIBUTES;
    status = keepPlace ? ReplaceKeepingPlace(temporary, to,
                                             win32::SystemPath(ReplacedBackupFor(toPath)),
                                             source.dwFileAttributes)
                       : MoveIntoPlace(temporary, to);
  }
  if (!status.ok()) RemoveEvenIfReadOnly(win32::Narrow(temporary));
  return status;
}

}  // namespace platform::primitives
