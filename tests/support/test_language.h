#pragma once
// The language of a test. The tests are written against the desk's Japanese texts: their
// main makes the test process speak Japanese, and the desk programs it starts with it.
// A test of another language says so, for itself and for the programs it starts.

#include <string>

namespace ruduvive::testing {

// `language` as LANGUAGE gives it ("ja", "en"), over a UTF-8 locale that any machine
// has, so that the programs' character set stays UTF-8. On Windows only this process
// follows it (the programs take the system's UI language).
void SpeakLanguage(const std::string& language);

inline void SpeakJapanese() { SpeakLanguage("ja"); }

}  // namespace ruduvive::testing
