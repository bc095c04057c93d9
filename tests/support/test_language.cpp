#include "support/test_language.h"

#include <cstdlib>

#include "ops/texts/text.h"
#include "platform/user_languages.h"

namespace ruduvive::testing {

void SpeakLanguageOf(const std::string& locale) {
#ifdef _WIN32
  texts::UseLanguage({locale});
#else
  // Only the messages' locale: the others (and with them the programs' character set)
  // stay as the test was started.
  unsetenv("LC_ALL");
  unsetenv("LANGUAGE");
  setenv("LC_MESSAGES", locale.c_str(), 1);
  texts::UseLanguage(platform::UserLanguages());
#endif
}

}  // namespace ruduvive::testing
