#include "platform/user_identity.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

// The person's display name would take a library beyond those every program here links
// (secur32 or netapi32): the login stands for it.
UserIdentity CurrentUser() {
  UserIdentity user;
  wchar_t login[512];
  DWORD size = sizeof login / sizeof login[0];
  if (GetUserNameW(login, &size) && size > 0) user.login = win32::Narrow(std::wstring(login, size - 1));
  wchar_t host[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD hostSize = sizeof host / sizeof host[0];
  if (GetComputerNameW(host, &hostSize)) user.host = win32::Narrow(std::wstring(host, hostSize));
  return user;
}

}  // namespace platform
