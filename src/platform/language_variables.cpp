/*
 * Builds an ordered language list from locale settings: the first non-empty of three values
 * decides the locale, and the colon-separated list goes ahead of it.
 */
#include "platform/user_languages.h"

namespace platform {

std::vector<std::string> LanguagesOf(const std::string& lcAll, const std::string& lcMessages,
                                     const std::string& lang, const std::string& language) {
  const std::string& locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
  // Returns before the list is read, so a "C" locale overrides it.
  if (locale.empty() || locale == "C" || locale == "POSIX") return {"C"};
  std::vector<std::string> languages;
  std::size_t start = 0;
  while (start < language.size()) {
    std::size_t end = language.find(':', start);
    if (end == std::string::npos) end = language.size();
    // Skips empty entries: "de::en" with locale "fr" gives de, en, fr.
    if (end > start) languages.push_back(language.substr(start, end - start));
    start = end + 1;
  }
  if (!locale.empty()) languages.push_back(locale);
  return languages;
}

}  // namespace platform
