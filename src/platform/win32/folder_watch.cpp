#include "platform/folder_watch.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

struct FolderWatch::Handles {
  std::vector<HANDLE> changes;
};

FolderWatch::FolderWatch(const std::vector<std::string>& folders)
    : handles_(std::make_unique<Handles>()) {
  constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES |
                             FILE_NOTIFY_CHANGE_LAST_WRITE;
  for (const std::string& folder : folders) {
    if (handles_->changes.size() == MAXIMUM_WAIT_OBJECTS) break;
    HANDLE change = FindFirstChangeNotificationW(win32::Widen(folder).c_str(), FALSE, kChanges);
    if (change != INVALID_HANDLE_VALUE) handles_->changes.push_back(change);
  }
}

FolderWatch::~FolderWatch() {
  for (HANDLE change : handles_->changes) FindCloseChangeNotification(change);
}

bool FolderWatch::WaitForChange(std::chrono::milliseconds upTo) {
  const DWORD wait = static_cast<DWORD>(upTo.count());
  if (handles_->changes.empty()) {
    Sleep(wait);
    return false;
  }
  const DWORD count = static_cast<DWORD>(handles_->changes.size());
  const DWORD woken = WaitForMultipleObjects(count, handles_->changes.data(), FALSE, wait);
  if (woken >= WAIT_OBJECT_0 + count) return false;
  // Every handle that has fired is rearmed, so that the next wait waits for new changes.
  bool changed = false;
  for (HANDLE change : handles_->changes) {
    if (WaitForSingleObject(change, 0) != WAIT_OBJECT_0) continue;
    FindNextChangeNotification(change);
    changed = true;
  }
  return changed;
}

}  // namespace platform
