/*
 * Chooses one translation table and looks English strings up in it. UseLanguage sets the table,
 * Translated reads it, and Fill puts arguments into a pattern without touching it. Until
 * UseLanguage finds a built-in catalog, the table is empty and strings stay English.
 */
#include <ostream>
#include <string>
#include <unordered_map>

#include "ops/texts/built_in_catalogs.h"
#include "ops/texts/po_file.h"
#include "ops/texts/text.h"

namespace ruduvive::texts {
namespace {

struct Catalog {
  std::string language = "en";
  std::unordered_map<std::string, std::string> translations;
};

Catalog& Current() {
  static Catalog catalog;
  return catalog;
}

// "ja_JP.UTF-8@variant" is ja_JP, then ja.
std::vector<std::string> Candidates(std::string_view language) {
  language = language.substr(0, language.find_first_of(".@"));
  std::vector<std::string> candidates{std::string(language)};
  std::size_t territory = language.find_first_of("_-");
  if (territory != std::string_view::npos) candidates.emplace_back(language.substr(0, territory));
  return candidates;
}

const BuiltInCatalog* CatalogFor(std::string_view language) {
  for (const BuiltInCatalog& catalog : BuiltInCatalogs()) {
    if (catalog.language == language) return &catalog;
  }
  return nullptr;
}

void Load(const BuiltInCatalog& builtIn) {
  Catalog catalog;
  catalog.language = builtIn.language;
  for (PoEntry& entry : ReadPoFile(builtIn.po)) {
    // An untranslated or unchecked entry shows the English.
    if (entry.fuzzy || entry.translation.empty()) continue;
    // emplace keeps the first of two entries with the same id.
    catalog.translations.emplace(std::move(entry.id), std::move(entry.translation));
  }
  // Replaced only once the new table is complete. Views that Translated gave out earlier point
  // into the old table and must not be used after this.
  Current() = std::move(catalog);
}

}  // namespace

std::string_view Translated(std::string_view english) {
  const Catalog& catalog = Current();
  if (catalog.translations.empty()) return english;
  auto found = catalog.translations.find(std::string(english));
  return found == catalog.translations.end() ? english : std::string_view(found->second);
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
  return out << std::string_view(text);
}

// Arguments are inserted as they are and not scanned again, so a file name holding "%1" stays
// intact. A number beyond the arguments vanishes, only one digit counts ("%10" is %1 and then 0),
// and any other % is copied.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      std::size_t index = static_cast<std::size_t>(pattern[++i] - '1');
      if (index < arguments.size()) text += *(arguments.begin() + index);
      continue;
    }
    text += c;
  }
  return text;
}

// The first language with a match wins, and English counts as one: {"en_US.UTF-8", "ja"} tries
// en_US, then en, and stops there.
void UseLanguage(const std::vector<std::string>& languages) {
  for (const std::string& language : languages) {
    for (const std::string& candidate : Candidates(language)) {
      if (candidate == "en" || candidate == "C" || candidate == "POSIX") {
        Current() = Catalog();
        return;
      }
      if (const BuiltInCatalog* catalog = CatalogFor(candidate)) {
        Load(*catalog);
        return;
      }
    }
  }
  Current() = Catalog();
}

std::string_view CurrentLanguage() { return Current().language; }

std::vector<std::string> CatalogLanguages() {
  std::vector<std::string> languages;
  for (const BuiltInCatalog& catalog : BuiltInCatalogs()) languages.emplace_back(catalog.language);
  return languages;
}

}  // namespace ruduvive::texts
