// start_in_folder FOLDER PROGRAM [ARGUMENTS...]: runs the Windows program with FOLDER as
// its current directory, waits for it and ends with its exit status. The desk works in
// the folder it is started in, and the scripts that drive it under Wine need to choose
// that folder. A Ctrl-C on the console is the program's to answer: this one waits on.

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

// One argument as the program's CommandLineToArgvW will read it back.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

BOOL WINAPI LeaveInterruptToTheProgram(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count < 3) return 125;
  std::wstring commandLine = Quoted(arguments[2]);
  for (int i = 3; i < count; ++i) commandLine += L" " + Quoted(arguments[i]);
  // A handler, not the ignoring flag, which the program would inherit.
  SetConsoleCtrlHandler(LeaveInterruptToTheProgram, TRUE);
  // The program writes where this one would: a pipe's output is read.
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      arguments[1], &startup, &process)) {
    return 126;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
