#include "platform/folder_lock.h"

#include <vector>

#include "platform/path_text.h"
#include "platform/win32/os_calls.h"
#include "platform/win32/wide_text.h"

namespace platform {

using win32::Os;

struct FolderLock::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
};

namespace {

std::vector<BYTE> OwnerOf(const std::wstring& path) {
  DWORD needed = 0;
  GetFileSecurityW(path.c_str(), OWNER_SECURITY_INFORMATION, nullptr, 0, &needed);
  std::vector<BYTE> descriptor(needed);
  if (needed == 0 || !GetFileSecurityW(path.c_str(), OWNER_SECURITY_INFORMATION,
                                       descriptor.data(), needed, &needed)) {
    descriptor.clear();
  }
  return descriptor;
}

std::vector<BYTE> ThisUser() {
  std::vector<BYTE> user;
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return user;
  DWORD needed = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &needed);
  user.resize(needed);
  if (needed == 0 || !GetTokenInformation(token, TokenUser, user.data(), needed, &needed)) {
    user.clear();
  }
  CloseHandle(token);
  return user;
}

std::string AccountName(PSID sid) {
  wchar_t name[256], domain[256];
  DWORD nameLength = 256, domainLength = 256;
  SID_NAME_USE use;
  if (LookupAccountSidW(nullptr, sid, name, &nameLength, domain, &domainLength, &use)) {
    return win32::Narrow(name);
  }
  return "?";
}

// The lock file goes when its handle closes, so whoever owns it made it and holds it.
// Its owner can be read while its data is shared with no one; which process holds it,
// the system does not tell.
LockHolder HolderOf(const std::string& path) {
  LockHolder holder;
  std::vector<BYTE> descriptor = OwnerOf(win32::SystemPath(path));
  std::vector<BYTE> user = ThisUser();
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  if (descriptor.empty() || user.empty() ||
      !GetSecurityDescriptorOwner(descriptor.data(), &owner, &defaulted) || owner == nullptr) {
    return holder;
  }
  holder.userKnown = true;
  holder.sameUser = EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
  holder.user = AccountName(owner);
  return holder;
}

}  // namespace

// Without sharing, a second open of the file fails with a sharing violation for as long
// as the handle is open; the system closes it however the process ends, and the file
// goes with it. A file of that name that cannot be opened at all (another user's, read
// only) is a failure, never a lock.
FolderLock::FolderLock(const std::string& folder) : lockFile_(JoinPath(folder, kLockFileName)) {
  const std::string& path = lockFile_;
  HANDLE file = Os().CreateFileW(win32::SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    status_ = OsStatus::Failed("CreateFileW", static_cast<int>(error)).On(path);
    state_ = error == ERROR_SHARING_VIOLATION ? State::kHeldElsewhere : State::kFailed;
    if (state_ == State::kHeldElsewhere) holder_ = HolderOf(path);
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
