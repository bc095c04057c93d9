#pragma once
// The languages the user reads, most wanted first, as the system tells them: for the
// texts to choose their catalog once at start-up.

#include <string>
#include <vector>

namespace platform {

// POSIX: as gettext reads the environment. The locale of messages is the first of
// LC_ALL, LC_MESSAGES and LANG that is set; none, "C" or "POSIX" mean the untranslated
// texts, whatever else is set. Otherwise LANGUAGE's list ("ja:en"), if set, then that
// locale ("ja_JP.UTF-8"; "C.UTF-8" is English). Windows: the user's UI language ("ja").
std::vector<std::string> UserLanguages();

// The POSIX reading above, of the given variables' values (empty: not set).
std::vector<std::string> LanguagesOf(const std::string& lcAll, const std::string& lcMessages,
                                     const std::string& lang, const std::string& language);

}  // namespace platform
