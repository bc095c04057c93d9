#pragma once
// A text the user sees is written once, in English, where it belongs; the English is
// also its message id in the translators' catalogs (po/LANG.po). It is looked up in the
// catalog of the language chosen at start-up each time it is shown, so that constants
// can stay constants and a text that no catalog translates shows in English.

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ruduvive::texts {

// The text in the language of the desk.
std::string_view Translated(std::string_view english);

class Text {
 public:
  constexpr explicit Text(const char* english) : english_(english) {}

  operator std::string_view() const { return Translated(english_); }
  std::string_view English() const { return english_; }
  std::string str() const { return std::string(Translated(english_)); }

  friend bool operator==(const Text& text, std::string_view other) {
    return std::string_view(text) == other;
  }
  friend std::string operator+(const Text& text, std::string_view other) {
    return text.str() + std::string(other);
  }
  friend std::string operator+(std::string_view other, const Text& text) {
    return std::string(other) + text.str();
  }
  friend std::string operator+(const Text& text, const Text& other) {
    return text.str() + other.str();
  }
  friend std::ostream& operator<<(std::ostream& out, const Text& text);

 private:
  const char* english_;
};

// Marks a text for the catalogs: the message ids are collected from the calls of Msg
// (scripts/update-pot.sh).
constexpr Text Msg(const char* english) { return Text(english); }

// `pattern` with %1 ... %9 replaced by the arguments in that order, so that a language
// may put them where its sentences want them.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The desk speaks the first of `languages` that it has a catalog for ("ja", "ja_JP",
// "ja_JP.UTF-8" all choose ja); English, the language of the code, where none has one
// or where English comes first. Chosen once at start-up, before any text is shown.
void UseLanguage(const std::vector<std::string>& languages);
// The language the desk speaks: "en", or the catalog's language ("ja").
std::string_view CurrentLanguage();
// The languages that have a catalog built in, besides English.
std::vector<std::string> CatalogLanguages();

}  // namespace ruduvive::texts
