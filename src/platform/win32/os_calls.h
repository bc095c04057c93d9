#pragma once
// The table of every Win32 call that the file operations make. The layer calls
// `Os().CreateFileW(...)` where it would call `CreateFileW(...)`; see platform/os_call.h.

#include <windows.h>

#include "platform/os_call.h"
#include "platform/os_status.h"
#include "platform/win32/system_path.h"
#include "platform/win32/wide_text.h"

namespace platform::win32 {

struct Win32Calls {
  static int LastError() { return static_cast<int>(::GetLastError()); }
  static void SetLastError(int error) { ::SetLastError(static_cast<DWORD>(error)); }
  // The seam sees the path as the caller wrote it, not the form the call was made with.
  static void Take(CallSubject& subject, const wchar_t* path) {
    if (subject.path.empty() && path != nullptr) subject.path = CallerFormOf(path);
  }
  static void Take(CallSubject& subject, HANDLE handle) {
    if (!subject.hasHandle && subject.path.empty()) {
      subject.handle = reinterpret_cast<std::intptr_t>(handle);
      subject.hasHandle = true;
    }
  }
  template <class Other>
  static void Take(CallSubject&, const Other&) {}
};

template <class Signature>
using Call = OsCall<Win32Calls, Signature>;

struct OsCalls {
  Call<decltype(::CreateFileW)> CreateFileW;
  Call<decltype(::CloseHandle)> CloseHandle;
  Call<decltype(::ReadFile)> ReadFile;
  Call<decltype(::WriteFile)> WriteFile;
  Call<decltype(::FlushFileBuffers)> FlushFileBuffers;
  Call<decltype(::SetEndOfFile)> SetEndOfFile;
  Call<decltype(::GetFileSizeEx)> GetFileSizeEx;
  Call<decltype(::SetFilePointerEx)> SetFilePointerEx;
  Call<decltype(::SetFileTime)> SetFileTime;
  Call<decltype(::SetFileInformationByHandle)> SetFileInformationByHandle;
  Call<decltype(::GetFileInformationByHandle)> GetFileInformationByHandle;
  Call<decltype(::CreateDirectoryW)> CreateDirectoryW;
  Call<decltype(::DeleteFileW)> DeleteFileW;
  Call<decltype(::RemoveDirectoryW)> RemoveDirectoryW;
  Call<decltype(::MoveFileW)> MoveFileW;
  Call<decltype(::MoveFileExW)> MoveFileExW;
  Call<decltype(::CopyFileExW)> CopyFileExW;
  Call<decltype(::ReplaceFileW)> ReplaceFileW;
  Call<decltype(::GetFileAttributesW)> GetFileAttributesW;
  Call<decltype(::GetFileAttributesExW)> GetFileAttributesExW;
  Call<decltype(::SetFileAttributesW)> SetFileAttributesW;
  Call<decltype(::FindFirstFileW)> FindFirstFileW;
  Call<decltype(::OpenProcess)> OpenProcess;
  Call<decltype(::GetExitCodeProcess)> GetExitCodeProcess;
};

OsCalls& Os();

// GetLastError() of the last call, with the name of the call for messages.
inline OsStatus LastError(const char* call) {
  // Call this straight after the failure, since a later Win32 call may overwrite the code.
  return OsStatus::Failed(call, static_cast<int>(::GetLastError()));
}

}  // namespace platform::win32
