// Which language the desk speaks for which environment, as gettext reads it.

#include <gtest/gtest.h>

#include "ops/texts/text.h"
#include "platform/user_languages.h"

namespace ruduvive::texts {
namespace {

TEST(LanguageChoice, FollowsTheEnvironmentAsGettextReadsIt) {
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    const char* speaks;
  } cases[] = {
      {"", "", "ja_JP.UTF-8", "", "ja"},
      {"", "", "ja", "", "ja"},
      {"", "", "ja_JP.eucJP", "", "ja"},
      {"", "", "C", "", "en"},
      {"", "", "", "", "en"},
      {"", "", "C.UTF-8", "", "en"},
      {"", "", "en_US.UTF-8", "", "en"},
      {"", "", "fr_FR.UTF-8", "", "en"},  // no catalog: English
      {"", "", "C", "ja", "en"},          // the C locale ignores LANGUAGE
      {"", "", "POSIX", "ja", "en"},
      {"", "", "", "ja", "en"},
      {"", "", "C.UTF-8", "ja", "ja"},
      {"", "", "de_DE.UTF-8", "fr:ja:en", "ja"},  // the first language that has a catalog
      {"", "", "ja_JP.UTF-8", "en:ja", "en"},     // English first
      {"C", "", "ja_JP.UTF-8", "", "en"},         // LC_ALL over everything
      {"ja_JP.UTF-8", "C", "C", "", "ja"},
      {"", "ja_JP.UTF-8", "en_US.UTF-8", "", "ja"},  // LC_MESSAGES over LANG
      {"", "C", "ja_JP.UTF-8", "", "en"},
  };
  for (const auto& c : cases) {
    UseLanguage(platform::LanguagesOf(c.lcAll, c.lcMessages, c.lang, c.language));
    EXPECT_EQ(CurrentLanguage(), c.speaks)
        << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang
        << " LANGUAGE=" << c.language;
  }
}

}  // namespace
}  // namespace ruduvive::texts
