/*
 * Turns a status into one line of text: "ok", or the call, the system's message for the error and
 * its number.
 */
#include "platform/os_status.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

std::string OsStatus::Describe() const {
  if (ok()) return "ok";
  std::string text = "unknown error";
  wchar_t* buffer = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length != 0 && buffer != nullptr) {
    std::wstring_view message(buffer, length);
    // System messages usually end in a full stop and CR LF, which would split the line before the
    // number: "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
      message.remove_suffix(1);
    }
    text = win32::Narrow(message);
  }
  // FormatMessageW allocated this buffer itself, so LocalFree releases it, and only after `text`
  // holds its own copy.
  if (buffer != nullptr) LocalFree(buffer);
  return std::string(call) + ": " + text + " (" + std::to_string(error) + ")";
}

}  // namespace platform
