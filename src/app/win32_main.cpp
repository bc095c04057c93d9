// RUDuvive.exe, the desk's Windows window. Every argument is a file to take in, as
// Explorer's "Send to" and a drop onto the program's icon give them.
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <string>
#include <vector>

#include "ops/texts/text.h"
#include "platform/user_languages.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/filer_app.h"

namespace {

// Static, as its destruction at process exit lets the instance guard go, after a
// fatal stop's exit too.
ruduvive::win32::CFilerApp theApp;

// Against the current folder, which a running desk that is handed the file does not share.
std::string AbsoluteFile(const wchar_t* file) {
  const DWORD length = GetFullPathNameW(file, 0, nullptr, nullptr);
  if (length == 0) return platform::win32::Narrow(file);
  std::wstring absolute(length, L'\0');
  const DWORD written = GetFullPathNameW(file, length, absolute.data(), nullptr);
  absolute.resize(written < length ? written : 0);
  return platform::win32::Narrow(absolute.empty() ? std::wstring(file) : absolute);
}

std::vector<std::string> FilesOnCommandLine() {
  std::vector<std::string> files;
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return files;
  for (int i = 1; i < count; ++i) {
    if (arguments[i][0] != L'\0') files.push_back(AbsoluteFile(arguments[i]));
  }
  LocalFree(arguments);
  return files;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ruduvive::texts::UseLanguage(platform::UserLanguages());
  theApp.InitInstance(FilesOnCommandLine());
  return 0;
}
