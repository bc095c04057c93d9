// The stored files are code page 932 with CR LF on Windows, as an existing working area
// was written there. WC_NO_BEST_FIT_CHARS keeps a character that the code page lacks
// from being written as a look-alike (e with an accent as a plain e, the yen sign as a
// backslash), which would name another file, or even a path, when read back.

#include "platform/stored_text.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {
namespace {

constexpr UINT kStoredCodePage = 932;

// The code page's bytes for `wide`; nullopt when some character has none.
std::optional<std::string> ToCodePage(const wchar_t* wide, int length) {
  if (length == 0) return std::string();
  BOOL usedDefault = FALSE;
  int size = WideCharToMultiByte(kStoredCodePage, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0,
                                 nullptr, &usedDefault);
  if (size == 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(kStoredCodePage, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), size,
                      nullptr, &usedDefault);
  if (usedDefault) return std::nullopt;
  return bytes;
}

int CharacterLength(const std::wstring& wide, size_t at) {
  bool pair = IS_HIGH_SURROGATE(wide[at]) && at + 1 < wide.size() && IS_LOW_SURROGATE(wide[at + 1]);
  return pair ? 2 : 1;
}

}  // namespace

const char* const kStoredLineEnd = "\r\n";

std::optional<std::string> EncodeStoredText(const std::string& utf8) {
  std::optional<std::wstring> wide = win32::WidenStrict(utf8);
  if (!wide) return std::nullopt;
  return ToCodePage(wide->data(), static_cast<int>(wide->size()));
}

bool AppendEncodedStoredText(std::string_view utf8, std::string& stored) {
  std::optional<std::string> encoded = EncodeStoredText(std::string(utf8));
  if (!encoded) return false;
  stored += *encoded;
  return true;
}

// Character by character, so that a character outside the code page, a surrogate pair
// included, becomes exactly one '?'.
std::string EncodeStoredTextLossy(const std::string& utf8) {
  if (std::optional<std::string> exact = EncodeStoredText(utf8)) return *exact;
  std::wstring wide = win32::Widen(utf8);
  std::string bytes;
  for (size_t at = 0; at < wide.size();) {
    int length = CharacterLength(wide, at);
    std::optional<std::string> character = ToCodePage(wide.data() + at, length);
    bytes += character ? *character : std::string("?");
    at += static_cast<size_t>(length);
  }
  return bytes;
}

std::string DecodeStoredText(const std::string& stored) {
  if (stored.empty()) return {};
  int size = static_cast<int>(stored.size());
  int length = MultiByteToWideChar(kStoredCodePage, 0, stored.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(kStoredCodePage, 0, stored.data(), size, wide.data(), length);
  int utf8Length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(utf8Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), utf8Length, nullptr, nullptr);
  return utf8;
}

void AppendDecodedStoredText(std::string_view stored, std::string& utf8) {
  utf8 += DecodeStoredText(std::string(stored));
}

}  // namespace platform
