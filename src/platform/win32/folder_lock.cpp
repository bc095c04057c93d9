#include "platform/folder_lock.h"

#include "platform/path_text.h"
#include "platform/win32/os_calls.h"

namespace platform {

using win32::Os;

struct FolderLock::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
};

// Without sharing, a second open of the file fails with a sharing violation for as long
// as the handle is open; the system closes it however the process ends, and the file
// goes with it. A file of that name that cannot be opened at all (another user's, read
// only) is a failure, never a lock. The system does not tell who holds the file: the
// holder stays unknown.
FolderLock::FolderLock(const std::string& folder) : lockFile_(JoinPath(folder, kLockFileName)) {
  const std::string& path = lockFile_;
  HANDLE file = Os().CreateFileW(win32::Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    status_ = OsStatus::Failed("CreateFileW", static_cast<int>(error)).On(path);
    state_ = error == ERROR_SHARING_VIOLATION ? State::kHeldElsewhere : State::kFailed;
    return;
  }
  handle_ = std::make_unique<Handle>();
  handle_->file = file;
  state_ = State::kHeld;
}

FolderLock::~FolderLock() {
  if (handle_) Os().CloseHandle(handle_->file);
}

}  // namespace platform
