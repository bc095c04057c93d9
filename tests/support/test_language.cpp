/*
 * Sets the language through the environment outside Windows, where child processes inherit it, and
 * directly in the texts on Windows.
 */
#include "support/test_language.h"

#include <cstdlib>

#include "ops/texts/text.h"
#include "platform/user_languages.h"

namespace ruduvive::testing {

void SpeakLanguage(const std::string& language) {
#ifdef _WIN32
  texts::UseLanguage({language});
#else
  // LC_ALL would override the LC_MESSAGES set next.
  unsetenv("LC_ALL");
  setenv("LC_MESSAGES", "C.UTF-8", 1);
  setenv("LANGUAGE", language.c_str(), 1);
  texts::UseLanguage(platform::UserLanguages());
#endif
}

}  // namespace ruduvive::testing
