#pragma once
// The toolkit's own words (the menus of its text fields, the names of keys and the like)
// in the desk's language. The message boxes' buttons are the desk's own texts.

namespace ruduvive::qt {

// Installs Qt's translations for the language the desk speaks (texts::CurrentLanguage)
// into the running application; nothing for English, Qt's own. False when none are
// installed for that language.
bool InstallToolkitTranslations();

}  // namespace ruduvive::qt
