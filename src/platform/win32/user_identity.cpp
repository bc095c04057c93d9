#include "platform/user_identity.h"

#define SECURITY_WIN32
#include <windows.h>
#include <security.h>

#include "platform/win32/wide_text.h"

namespace platform {
namespace {

std::string DisplayName() {
  wchar_t name[512];
  ULONG size = sizeof name / sizeof name[0];
  if (!GetUserNameExW(NameDisplay, name, &size)) return {};
  return win32::Narrow(std::wstring(name, size));
}

}  // namespace

UserIdentity CurrentUser() {
  UserIdentity user;
  wchar_t login[512];
  DWORD size = sizeof login / sizeof login[0];
  if (GetUserNameW(login, &size) && size > 0) user.login = win32::Narrow(std::wstring(login, size - 1));
  user.fullName = DisplayName();
  wchar_t host[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD hostSize = sizeof host / sizeof host[0];
  if (GetComputerNameW(host, &hostSize)) user.host = win32::Narrow(std::wstring(host, hostSize));
  return user;
}

}  // namespace platform
