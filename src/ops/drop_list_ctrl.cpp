// Saving and loading the include list, with the boxes, the icons and the tone that the
// store leaves to the list control.

#include "ops/drop_list_ctrl.h"

#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"
#include "store/include_file.h"
#include "store/row_memory.h"
#include "store/safe_name.h"
#include "store/work_area.h"
#include "ops/texts/include_file_texts.h"

namespace ruduvive {
namespace {

constexpr unsigned kMissingIconHertz = 500;
constexpr unsigned kMissingIconMilliseconds = 1000;

// The error box of a save that failed after the file could be opened: the reason, what
// the file on disk holds now, and what becomes of the rows on screen (by default, they
// stay).
std::string FailedSaveText(const SaveOutcome& outcome, const std::string& rowsNote) {
  const std::string& path = work_area::IncludeFile();
  if (outcome.kind == SaveOutcome::Kind::kUnencodable) {
    return texts::IncludeFileWriteFailed(path, texts::kIncludeFileUnencodable);
  }
  const bool mayBeIncomplete = outcome.kind == SaveOutcome::Kind::kMayBeIncomplete;
  if (rowsNote.empty()) {
    return texts::IncludeFileWriteFailed(path, outcome.os.Describe(),
                                         mayBeIncomplete
                                                ? texts::kIncludeFileMayBeIncomplete
                                                : texts::kIncludeFileKeptAsBefore);
  }
  return texts::IncludeFileWriteFailed(path, outcome.os.Describe(),
                                       mayBeIncomplete
                                              ? texts::kIncludeFileOnDiskMayBeIncomplete
                                              : texts::kIncludeFileOnDiskAsBefore) +
         rowsNote;
}

// The fatal stop of a load or save that could not open the file at all, with the
// system's reason for that.
std::string CannotOpenText(const platform::OsStatus& reason) {
  if (IncludeFileIsNoRegularFile()) {
    return texts::IncludeFileNotAFile(work_area::Shown(work_area::IncludeFile()));
  }
  return texts::IncludeFileCannotOpen(work_area::ShownInFull(work_area::IncludeFile()),
                                      reason.Describe());
}

}  // namespace

bool CDropListCtrl::SaveIncludeList() { return Save(std::string()); }

bool CDropListCtrl::SaveIncludeListOrUndo(const std::string& rowsNote) {
  const bool before = unsaved_;
  if (Save(rowsNote)) return true;
  unsaved_ = before;
  // The caller puts its rows back as they were saved.
  goneSources_.clear();
  return false;
}

void CDropListCtrl::RemoveRow(int row) {
  const IncludeEntry& entry = rows_.Entry(row);
  goneSources_.push_back(entry.sourceFolder + entry.fileName);
  rows_.RemoveAt(row);
}

bool CDropListCtrl::Save(const std::string& rowsNote) {
  const SaveOutcome outcome = WriteIncludeFile(rows_);
  unsaved_ = !outcome.saved();
  if (outcome.saved()) {
    // The rows that went take their memory with them. The memory only ever proves more;
    // a failure to forget leaves lines that no row asks for, which the next rewrite of
    // the memory leaves out.
    RowMemory::Forget(goneSources_);
    goneSources_.clear();
    return true;
  }
  if (outcome.kind == SaveOutcome::Kind::kCannotOpen) boxes_.FatalExit(CannotOpenText(outcome.os));
  boxes_.ErrorBox(FailedSaveText(outcome, rowsNote));
  return false;
}

void CDropListCtrl::SaveBeforeEnd() {
  if (!unsaved_) return;
  const SaveOutcome outcome = WriteIncludeFile(rows_);
  unsaved_ = !outcome.saved();
  if (outcome.saved()) return;
  boxes_.ErrorBox(FailedSaveText(outcome, std::string(texts::kIncludeFileRowsLeftAtEnd)));
}

void CDropListCtrl::LoadIncludeList() {
  rows_.Clear();
  // Each row is made once, straight from the file; an incomplete last entry is kept,
  // without an image, and the next save writes it whole.
  int complete = 0;
  const bool showsIcons = icons_.ShowsIcons();
  const EntryReader reader{
      [&](std::size_t entries, std::size_t wholeEntries,
          const std::shared_ptr<const std::string>& text) {
        rows_.Reserve(static_cast<int>(entries));
        rows_.HoldStoredText(text);
        if (showsIcons) icons_.ResetImages(static_cast<int>(wholeEntries));
      },
      [&](IncludeEntry entry, bool whole, std::string_view stored) {
        rows_.Append(std::move(entry), whole ? complete : -1, stored);
        if (whole) ++complete;
      }};
  platform::OsStatus failure;
  // The views hear of the rows once, with their images.
  rows_.BeginRefill();
  const bool read = ReadIncludeFileEntries(reader, &failure);
  if (!read || !showsIcons) rows_.EndRefill();
  if (!read) boxes_.FatalExit(CannotOpenText(failure));
  if (!showsIcons) return;
  // One listing of the work folder tells which work copies are there; a name it lacks
  // (under another spelling, or a folder that cannot be listed) is looked at on its own.
  const std::optional<std::vector<std::string>> listed =
      platform::ListFolder(work_area::WorkFolder());
  std::unordered_set<std::string_view> workCopies;
  if (listed) workCopies = {listed->begin(), listed->end()};
  for (int row = 0; row < complete; ++row) {
    AppendIconOfRow(rows_.Entry(row), workCopies.count(rows_.Entry(row).fileName) != 0);
  }
  rows_.EndRefill();
}

void CDropListCtrl::VisitIncludeList(const StoredEntryVisitor& visit) {
  platform::OsStatus failure;
  if (!VisitIncludeFile(visit, &failure)) boxes_.FatalExit(CannotOpenText(failure));
}

// A name that could reach outside the work folder is never handed to the desktop: the
// row keeps the stand-in picture instead.
void CDropListCtrl::AppendIconOfRow(const IncludeEntry& entry, bool listed) {
  if (IsSafeFileName(entry.fileName)) {
    const std::string path = work_area::WorkCopyPath(entry.fileName);
    if (listed ? icons_.AppendIconForListed(path) : icons_.AppendIconFor(path)) return;
  }
  icons_.SignalMissingIcon(kMissingIconHertz, kMissingIconMilliseconds);
  icons_.AppendStandIn();
}

}  // namespace ruduvive
