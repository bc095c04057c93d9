#pragma once
// The language of a test. The tests are written against the desk's Japanese texts: their
// main makes the test process speak Japanese, and the desk programs it starts with it.
// A test of another language says so, for itself and for the programs it starts.

#include <string>

namespace ruduvive::testing {

// `locale` as a user's environment gives it: "ja_JP.UTF-8", "C", "en_US.UTF-8". On
// Windows only this process follows it (the programs take the system's UI language).
void SpeakLanguageOf(const std::string& locale);

inline void SpeakJapanese() { SpeakLanguageOf("ja_JP.UTF-8"); }

}  // namespace ruduvive::testing
