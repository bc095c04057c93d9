#include "platform/user_languages.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

std::vector<std::string> UserLanguages() {
  // The language of the user's Windows, which its own dialogs and buttons speak.
  LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  wchar_t code[16] = {};
  if (GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, code, 16) <= 0) return {};
  return {win32::Narrow(code)};
}

}  // namespace platform
