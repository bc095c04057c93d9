/*
 * Waits on several folders at once for a sign that something in them changed. The constructor
 * opens each folder and starts one overlapped read on it; WaitForChange sleeps on the reads'
 * events and starts again the reads that ended. A folder that cannot be opened or read is left out
 * without an error.
 */
#include "platform/folder_watch.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {
namespace {

constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES |
                           FILE_NOTIFY_CHANGE_LAST_WRITE;

// One folder read with ReadDirectoryChangesW, overlapped, so that one wait covers every
// folder; what changed is not read, only that something did.
struct WatchedFolder {
  HANDLE folder = INVALID_HANDLE_VALUE;
  // The system writes to this and to `changes` while a read is pending, so the object must not
  // move: hence the unique_ptr that holds it.
  OVERLAPPED reading = {};
  alignas(DWORD) char changes[4096];

  bool Arm() {
    ResetEvent(reading.hEvent);
    return ReadDirectoryChangesW(folder, changes, sizeof changes, FALSE, kChanges, nullptr,
                                 &reading, nullptr) != 0;
  }
};

}  // namespace

struct FolderWatch::Handles {
  std::vector<std::unique_ptr<WatchedFolder>> folders;
  // Copies of the folders' event handles, in the one array that WaitForMultipleObjects takes; they
  // are closed through `folders`.
  std::vector<HANDLE> events;
};

FolderWatch::FolderWatch(const std::vector<std::string>& folders)
    : handles_(std::make_unique<Handles>()) {
  for (const std::string& path : folders) {
    // One wait takes at most MAXIMUM_WAIT_OBJECTS (64) handles, so folders past that many are not
    // watched.
    if (handles_->folders.size() == MAXIMUM_WAIT_OBJECTS) break;
    auto watched = std::make_unique<WatchedFolder>();
    watched->folder = CreateFileW(win32::Widen(path).c_str(), FILE_LIST_DIRECTORY,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                                  nullptr);
    if (watched->folder == INVALID_HANDLE_VALUE) continue;
    watched->reading.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (watched->reading.hEvent == nullptr || !watched->Arm()) {
      if (watched->reading.hEvent != nullptr) CloseHandle(watched->reading.hEvent);
      CloseHandle(watched->folder);
      continue;
    }
    handles_->events.push_back(watched->reading.hEvent);
    handles_->folders.push_back(std::move(watched));
  }
}

FolderWatch::~FolderWatch() {
  for (auto& watched : handles_->folders) {
    // Cancelling only asks; the blocking GetOverlappedResult makes sure the read has ended before
    // its buffer is freed.
    CancelIoEx(watched->folder, &watched->reading);
    DWORD ignored = 0;
    GetOverlappedResult(watched->folder, &watched->reading, &ignored, TRUE);
    CloseHandle(watched->folder);
    CloseHandle(watched->reading.hEvent);
  }
}

bool FolderWatch::WaitForChange(std::chrono::milliseconds upTo) {
  const DWORD wait = static_cast<DWORD>(upTo.count());
  if (handles_->events.empty()) {
    Sleep(wait);
    return false;
  }
  const DWORD count = static_cast<DWORD>(handles_->events.size());
  const DWORD woken = WaitForMultipleObjects(count, handles_->events.data(), FALSE, wait);
  // A timeout (258) and WAIT_FAILED both lie above the at most 64 event indexes.
  if (woken >= WAIT_OBJECT_0 + count) return false;
  // Every folder whose read has ended is read again, so that the next wait waits for new
  // changes; a read that overflowed its buffer still tells that something changed.
  bool changed = false;
  for (auto& watched : handles_->folders) {
    DWORD read = 0;
    if (!GetOverlappedResult(watched->folder, &watched->reading, &read, FALSE)) {
      // Still pending means nothing happened in this folder; a read that ended in another error
      // counts as a change.
      if (GetLastError() == ERROR_IO_INCOMPLETE) continue;
    }
    changed = true;
    watched->Arm();
  }
  return changed;
}

}  // namespace platform
