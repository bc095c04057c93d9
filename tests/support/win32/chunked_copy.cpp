/*
 * Puts CopyChunkByChunk in the CopyFileExW slot of the OS table, so that copies made through the
 * table report their progress step by step. CopyChunkByChunk opens both files, MoveChunks carries
 * the data and calls Report at the start and after each chunk, and the attributes are set last.
 * Failures follow the Win32 manner: FALSE, with the reason in the thread's last error.
 */
#include "support/win32/chunked_copy.h"

#include <windows.h>

#include <vector>

#include "platform/win32/os_calls.h"

namespace ruduvive::testing {
namespace {

// The signature of CopyFileExW has no room for these two, so they are shared by the whole process,
// and only one CopyInChunks should live at a time.
std::size_t chunkSize = 0;
CopyInChunks::AfterChunk afterEachChunk;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (open()) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null.
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

BOOL Fail(DWORD error) {
  ::SetLastError(error);
  return FALSE;
}

DWORD Report(LPPROGRESS_ROUTINE routine, void* data, std::uint64_t done, std::uint64_t total,
             DWORD reason, const Handle& from, const Handle& to) {
  if (routine == nullptr) return PROGRESS_CONTINUE;
  LARGE_INTEGER totalBytes, doneBytes;
  totalBytes.QuadPart = static_cast<LONGLONG>(total);
  doneBytes.QuadPart = static_cast<LONGLONG>(done);
  return routine(totalBytes, doneBytes, totalBytes, doneBytes, 1, reason, from.get(), to.get(),
                 data);
}

// With 100 bytes and chunks of 40, the routine hears of 0, 40, 80 and 100 bytes done. An empty
// file gets the first report only and succeeds. Answers other than PROGRESS_CANCEL let the copy go
// on.
BOOL MoveChunks(const Handle& from, const Handle& to, LPPROGRESS_ROUTINE routine, LPVOID data) {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(from.get(), &size)) return FALSE;
  const auto total = static_cast<std::uint64_t>(size.QuadPart);
  if (Report(routine, data, 0, total, CALLBACK_STREAM_SWITCH, from, to) == PROGRESS_CANCEL) {
    return Fail(ERROR_REQUEST_ABORTED);
  }
  std::vector<char> buffer(chunkSize);
  for (std::uint64_t done = 0; done < total;) {
    DWORD got = 0, put = 0;
    if (!::ReadFile(from.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) ||
        !::WriteFile(to.get(), buffer.data(), got, &put, nullptr)) {
      return FALSE;
    }
    // Nothing read before the total is reached means that the source has shrunk; without this
    // check the loop would never end.
    if (got == 0 || put != got) return Fail(ERROR_HANDLE_EOF);
    done += got;
    const DWORD answer = Report(routine, data, done, total, CALLBACK_CHUNK_FINISHED, from, to);
    // Runs even when the routine has just asked to cancel, since that answer is acted on only
    // afterwards.
    if (afterEachChunk) afterEachChunk(done, total);
    if (answer == PROGRESS_CANCEL) return Fail(ERROR_REQUEST_ABORTED);
  }
  return TRUE;
}

BOOL WINAPI CopyChunkByChunk(LPCWSTR fromPath, LPCWSTR toPath, LPPROGRESS_ROUTINE routine,
                             LPVOID data, LPBOOL, DWORD flags) {
  const DWORD attributes = ::GetFileAttributesW(fromPath);
  DWORD error = ERROR_SUCCESS;  // kept past the closing of the handles
  {
    Handle from(::CreateFileW(fromPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!from.open()) return FALSE;
    const DWORD disposition =
        (flags & COPY_FILE_FAIL_IF_EXISTS) != 0 ? CREATE_NEW : CREATE_ALWAYS;
    // Opened without sharing, so nobody else can open the copy while it is being written.
    Handle to(::CreateFileW(toPath, GENERIC_WRITE, 0, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!to.open()) return FALSE;
    if (!MoveChunks(from, to, routine, data)) error = ::GetLastError();
  }
  if (error != ERROR_SUCCESS) return Fail(error);
  // As the system's copy: the new file bears the source's attributes, its mark among them.
  return ::SetFileAttributesW(toPath, attributes);
}

}  // namespace

bool RunningUnderWine() {
  // Wine's ntdll exports wine_get_version, and the one of Windows does not.
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

CopyInChunks::CopyInChunks(std::size_t chunkBytes, AfterChunk afterChunk)
    : chunked_(platform::win32::Os().CopyFileExW, CopyChunkByChunk) {
  chunkSize = chunkBytes;
  afterEachChunk = std::move(afterChunk);
}

CopyInChunks::~CopyInChunks() { afterEachChunk = nullptr; }

}  // namespace ruduvive::testing
