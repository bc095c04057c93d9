#pragma once
// The translators' catalogs (po/LANG.po), built into the programs as they are: the
// build writes them into a source file of its own (built_in_catalogs.cpp.in).

#include <span>
#include <string_view>

namespace ruduvive::texts {

struct BuiltInCatalog {
  std::string_view language;  // the file's name: "ja" for po/ja.po
  std::string_view po;        // the file's content
};

std::span<const BuiltInCatalog> BuiltInCatalogs();

}  // namespace ruduvive::texts
