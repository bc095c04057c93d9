#include "platform/shell_open.h"

#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shellapi.h>

#include <cstdint>

#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// Some shell extensions need COM on the calling thread; the count of CoInitializeEx is
// kept balanced, and a thread already in another apartment mode is used as it is.
class ComForShell {
 public:
  ComForShell()
      : initialized_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComForShell() {
    if (initialized_) CoUninitialize();
  }
  ComForShell(const ComForShell&) = delete;
  ComForShell& operator=(const ComForShell&) = delete;

 private:
  bool initialized_;
};

// ShellExecuteW returns a pseudo-handle; above 32 means the shell took the request.
bool Accepted(HINSTANCE result) { return reinterpret_cast<std::uintptr_t>(result) > 32; }

}  // namespace

// The program the shell started, where it says which (a program reached through DDE or
// an instance already running gives none), is watched for an early failure.
OpenResult ShellOpen(const std::string& path) {
  ComForShell com;
  std::wstring file = win32::Widen(path);
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  request.lpVerb = L"open";
  request.lpFile = file.c_str();
  request.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&request)) return OpenResult::kNotOpened;
  if (request.hProcess == nullptr) return OpenResult::kStarted;
  DWORD exitCode = STILL_ACTIVE;
  const bool ended =
      WaitForSingleObject(request.hProcess, kEarlyFailureWatchMilliseconds) == WAIT_OBJECT_0;
  if (ended) GetExitCodeProcess(request.hProcess, &exitCode);
  CloseHandle(request.hProcess);
  return ended && exitCode != 0 ? OpenResult::kProgramFailed : OpenResult::kStarted;
}

// The chooser takes the rest of its command line as the path, so the path goes in
// unquoted; rundll32 is started directly, with no command interpreter in between. The
// chooser finds its own owner.
bool ShellOpenWithChooser(const std::string& absolutePath, const std::string& /*parentWindow*/) {
  ComForShell com;
  std::wstring parameters = L"shell32.dll,OpenAs_RunDLL " + win32::Widen(absolutePath);
  return Accepted(
      ShellExecuteW(nullptr, nullptr, L"rundll32.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL));
}

}  // namespace platform
