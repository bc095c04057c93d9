// start_in_folder FOLDER PROGRAM: runs the Windows program with FOLDER as its current
// directory, waits for it and ends with its exit status. The desk works in the folder it
// is started in, and the scripts that drive it under Wine need to choose that folder.

#include <windows.h>
#include <shellapi.h>

#include <string>

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 3) return 125;
  std::wstring commandLine = L"\"" + std::wstring(arguments[2]) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      arguments[1], &startup, &process)) {
    return 126;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
