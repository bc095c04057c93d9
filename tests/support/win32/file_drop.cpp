/*
 * Builds the movable memory block behind an HDROP: a DROPFILES header followed directly by the
 * wide file names.
 */
#include "support/win32/file_drop.h"

#include <shlobj.h>

#include <cstring>

#include "platform/win32/wide_text.h"

namespace ruduvive::testing {

HDROP MakeDrop(const std::vector<std::string>& paths) {
  std::wstring names;
  for (const std::string& path : paths) names += platform::win32::Widen(path) + L'\0';
  // Each name ends in a null and one more ends the list: "a", "b" become a\0b\0\0.
  names += L'\0';
  const size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(drop + 1, names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

}  // namespace ruduvive::testing
