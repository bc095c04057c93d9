#pragma once
// The toolkit's own words (the standard buttons' "OK", "Cancel" and the like) in the
// user's language, as a native box takes them from the system.

namespace ruduvive::qt {

// Installs Qt's translations for the default locale (the user's, from the
// environment) into the running application. False when none are installed for it.
bool InstallToolkitTranslations();

}  // namespace ruduvive::qt
