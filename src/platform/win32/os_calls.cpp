/*
 * Holds the one table through which the file layer reaches Win32, pairing each function with its
 * name and the value it returns on failure.
 */
#include "platform/win32/os_calls.h"

namespace platform::win32 {

OsCalls& Os() {
  // Entries are matched to the members of OsCalls by position, so both lists must keep the same
  // order: DeleteFileW and RemoveDirectoryW share a signature, and swapping them would still
  // compile. The table is built on the first call.
  static OsCalls calls{
      {"CreateFileW", ::CreateFileW, INVALID_HANDLE_VALUE, CallEffect::kOpens},
      {"CloseHandle", ::CloseHandle, FALSE, CallEffect::kCloses},
      {"ReadFile", ::ReadFile, FALSE},
      {"WriteFile", ::WriteFile, FALSE},
      {"FlushFileBuffers", ::FlushFileBuffers, FALSE},
      {"SetEndOfFile", ::SetEndOfFile, FALSE},
      {"GetFileSizeEx", ::GetFileSizeEx, FALSE},
      {"SetFilePointerEx", ::SetFilePointerEx, FALSE},
      {"SetFileTime", ::SetFileTime, FALSE},
      {"SetFileInformationByHandle", ::SetFileInformationByHandle, FALSE},
      {"GetFileInformationByHandle", ::GetFileInformationByHandle, FALSE},
      {"CreateDirectoryW", ::CreateDirectoryW, FALSE},
      {"DeleteFileW", ::DeleteFileW, FALSE},
      {"RemoveDirectoryW", ::RemoveDirectoryW, FALSE},
      {"MoveFileW", ::MoveFileW, FALSE},
      {"MoveFileExW", ::MoveFileExW, FALSE},
      {"CopyFileExW", ::CopyFileExW, FALSE},
      {"ReplaceFileW", ::ReplaceFileW, FALSE},
      {"GetFileAttributesW", ::GetFileAttributesW, INVALID_FILE_ATTRIBUTES},
      {"GetFileAttributesExW", ::GetFileAttributesExW, FALSE},
      {"SetFileAttributesW", ::SetFileAttributesW, FALSE},
      {"FindFirstFileW", ::FindFirstFileW, INVALID_HANDLE_VALUE},
      {"OpenProcess", ::OpenProcess, nullptr},
      {"GetExitCodeProcess", ::GetExitCodeProcess, FALSE},
  };
  return calls;
}

}  // namespace platform::win32

namespace platform::seam {

void MakeTheTable() { win32::Os(); }

// Ends the process at once, with no destructors or atexit handlers run; the loop keeps control
// from ever returning to the caller.
void KillThisProcess() {
  for (;;) ::TerminateProcess(::GetCurrentProcess(), 137);
}

}  // namespace platform::seam
