/*
 * Lifts a hold in three stages: look it up, ask twice, then clear the read-only mark and delete
 * the record. The state LookUpHold gives decides which refusal applies and whether there is a
 * record to delete. The refusals that need no write come before the questions, so up to the second
 * yes the file and its record are untouched.
 */
#include "ops/break_hold.h"

#include "ops/file_holds.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "ops/texts/holder_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::holder;

bool ListedByThisDesk(const IncludeList& rows, const std::string& path) {
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeEntry& entry = rows.Entry(row);
    // SameFile rather than a text comparison, as one source can be reached by differently spelled
    // paths.
    if (platform::SameFile(entry.sourceFolder + entry.fileName, path)) return true;
  }
  return false;
}

}  // namespace

BreakOutcome BreakHold(MessagePort& boxes, const std::string& path, const IncludeList& ownRows) {
  const FileHold found = LookUpHold(path);
  const std::string fileName = platform::NamePart(path);
  switch (found.state) {
    case FileHold::State::kNotThere:
      boxes.ErrorBox(text::NotThere(path));
      return BreakOutcome::kNotThere;
    case FileHold::State::kFree:
      boxes.ErrorBox(text::NotHeld(fileName));
      return BreakOutcome::kRefused;
    case FileHold::State::kOpenInOfficeProgram:
      boxes.ErrorBox(text::OfficeProgramHasIt(fileName, HolderLines(found.hold)));
      return BreakOutcome::kRefused;
    case FileHold::State::kTakenByDesk:
    case FileHold::State::kReadOnlyWithoutRecord:
      break;
  }
  // Both tests are needed: a take-in killed before it wrote its record leaves a row here but no
  // record of this desk.
  if (IsThisDesksRecord(found.hold) || ListedByThisDesk(ownRows, path)) {
    boxes.ErrorBox(text::HeldByThisDesk(fileName));
    return BreakOutcome::kRefused;
  }
  const bool recorded = found.state == FileHold::State::kTakenByDesk;
  const std::string first = recorded ? text::AskBreakDeskHold(fileName, HolderLines(found.hold))
                                     : text::AskLiftMarkWithoutRecord(fileName);
  if (!boxes.ConfirmWarning(first) || !boxes.ConfirmWarning(text::AskReallyBreak(fileName))) {
    return BreakOutcome::kDeclined;
  }
  // The mark first: a stop between the two steps leaves a writable file beside a
  // record, never a marked one without the record that names its holder.
  if (!platform::IsWritable(path) && !platform::SetWritable(path)) {
    boxes.ErrorBox(text::MarkNotLifted(fileName));
    return BreakOutcome::kRefused;
  }
  // The mark is already lifted here, so a refusal at this step leaves a writable file with its
  // record still beside it.
  if (recorded && !platform::RemoveFile(found.hold.lockFile).ok()) {
    boxes.ErrorBox(text::RecordNotRemoved(fileName, found.hold.lockFile));
    return BreakOutcome::kRefused;
  }
  boxes.NoticeBox(recorded ? text::Broken(fileName) : text::MarkLiftedWithoutRecord(fileName));
  return BreakOutcome::kBroken;
}

}  // namespace ruduvive
