#pragma once
// The steps of the commands as they begin, for a front end that shows them (the
// terminal's -v): one line each, naming the files the step touches.

#include <string>
#include <string_view>

#include "ops/texts/text.h"

namespace ruduvive::texts::steps {

inline std::string TakingIn(std::string_view path) {
  return Fill(Msg("taking in %1"), {path});
}
inline std::string CopyingIn(std::string_view source, std::string_view workCopy) {
  return Fill(Msg("copying %1 to %2"), {source, workCopy});
}
inline std::string Probing(std::string_view path) {
  return Fill(Msg("checking that nobody holds %1 (renaming it and back)"), {path});
}
inline std::string Marking(std::string_view source) {
  return Fill(Msg("marking %1 read-only"), {source});
}
inline std::string BackingUp(std::string_view path, std::string_view snapshot) {
  return Fill(Msg("backing up %1 into %2"), {path, snapshot});
}
inline std::string WritingOver(std::string_view workCopy, std::string_view source) {
  return Fill(Msg("writing %1 over %2"), {workCopy, source});
}
inline std::string CreatingMissing(std::string_view source) {
  return Fill(Msg("creating the missing %1"), {source});
}
inline std::string Releasing(std::string_view source) {
  return Fill(Msg("making %1 writable again"), {source});
}
inline std::string Removing(std::string_view workCopy) {
  return Fill(Msg("removing %1"), {workCopy});
}
inline std::string SavingList(std::string_view includeFile) {
  return Fill(Msg("saving the list to %1"), {includeFile});
}

}  // namespace ruduvive::texts::steps
