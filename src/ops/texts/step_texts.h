#pragma once
// The steps of the commands as they begin, for a front end that shows them (the
// terminal's -v): one line each, naming the files the step touches.

#include <string>
#include <string_view>

namespace ruduvive::texts::steps {

inline std::string Join(std::string_view a, std::string_view b) {
  std::string text(a);
  text += b;
  return text;
}

inline std::string TakingIn(std::string_view path) { return Join("taking in ", path); }
inline std::string CopyingIn(std::string_view source, std::string_view workCopy) {
  return Join(Join("copying ", source), Join(" to ", workCopy));
}
inline std::string Probing(std::string_view path) {
  return Join(Join("checking that nobody holds ", path), " (renaming it and back)");
}
inline std::string Marking(std::string_view source) {
  return Join("marking read-only ", source);
}
inline std::string BackingUp(std::string_view path, std::string_view snapshot) {
  return Join(Join("backing up ", path), Join(" into ", snapshot));
}
inline std::string WritingOver(std::string_view workCopy, std::string_view source) {
  return Join(Join("writing ", workCopy), Join(" over ", source));
}
inline std::string CreatingMissing(std::string_view source) {
  return Join("creating the missing ", source);
}
inline std::string Releasing(std::string_view source) {
  return Join("making writable again ", source);
}
inline std::string Removing(std::string_view workCopy) { return Join("removing ", workCopy); }
inline std::string SavingList(std::string_view includeFile) {
  return Join("saving the list ", includeFile);
}

}  // namespace ruduvive::texts::steps
