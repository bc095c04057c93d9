#pragma once
// Reading a translators' catalog in the gettext .po format: its entries' message ids and
// translations, with the escapes and the continued lines of the format resolved.

#include <string>
#include <string_view>
#include <vector>

namespace ruduvive::texts {

struct PoEntry {
  std::string id;
  std::string translation;
  bool fuzzy = false;  // marked "#, fuzzy": a translator's guess, not yet checked
};

// The entries in file order. The header entry (empty id), entries with a context or a
// plural, and obsolete ("#~") entries are left out: the desk uses none of them.
std::vector<PoEntry> ReadPoFile(std::string_view content);

}  // namespace ruduvive::texts
