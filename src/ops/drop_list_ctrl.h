#pragma once
// The include list's commands: taking dropped files in, and saving and loading the list.
// Toolkit-neutral: the Qt list, the Win32 list view and the terminal all drive this one
// class. Its boxes are the list control's own.

#include <functional>
#include <string>
#include <vector>

#include "ops/command_outcome.h"
#include "store/include_file.h"
#include "store/include_list.h"
#include "ops/ports.h"
#include "ops/row_checks.h"
#include "platform/rename_probe.h"

namespace ruduvive {

enum class CopyInResult {
  kCopied,
  // Refused, its message shown; a failed copy leaves the work copy's name as it found it.
  kRefused,
  // The user stopped the copy: nothing shown, the work copy's name as it was, the source
  // untouched.
  kCancelled,
};

class CDropListCtrl {
 public:
  CDropListCtrl(IncludeList& rows, MessagePort& boxes, IconPort& icons)
      : rows_(rows), boxes_(boxes), icons_(icons) {}

  // Takes the dropped items in, in the given order (full paths). Each item's row is saved
  // before its source is probed and marked; a source whose row cannot be saved is left
  // unmarked, without a work copy. At the end the list is saved and reloaded; after a
  // failed save the rows in memory are kept instead of reloaded.
  // Returns the number of items refused; each refusal has shown its message. May end the
  // process (the include file cannot be opened). When the include file refuses saving
  // (work_area::IncludeFileRefusesSaving) every item is refused at once, untouched.
  int TakeIn(const std::vector<std::string>& droppedPaths);
  // The same, with each item's outcome in the order given (its fileName and sourceFolder
  // as the path names them): kDone, kRefused, kDeclined (other users' programs could not
  // be seen and the user said Cancel) or kCancelled (its copy, or one before it, was
  // stopped); a done item whose row the final save could not write is listUnsaved.
  std::vector<CommandOutcome> TakeInEach(const std::vector<std::string>& droppedPaths);

  // The long copies go to `progress`, which may stop a take-in's copy (the default runs
  // them unwatched). A stopped copy ends the drop: the items taken in before it stay,
  // the rest are left alone, and one notice names those not taken in.
  void SetProgress(ProgressPort& progress) { progress_ = &progress; }
  // Runs before a take-in touches anything (the start's mending, while it is due).
  void SetBeforeChanges(std::function<void()> beforeChanges) {
    beforeChanges_ = std::move(beforeChanges);
  }
  ProgressPort& progress() { return *progress_; }

  // Copies sourceFolder + fileName into the work folder; `beforeRefusal`, when given, runs
  // just before a refusal is shown. Never ends the process.
  CopyInResult CopyIn(const std::string& fileName, const std::string& sourceFolder,
                      const std::function<void()>& beforeRefusal = {});
  // Probes the source of a file just copied in, beside which this desk's record of its
  // holder has just been made or found: kFree, or kInUse when somebody holds it
  // (told) or when other users' programs cannot be seen and the user said Cancel, or
  // kLeftUnderProbeName (told); `declined`, when given, tells the Cancel. Never ends the
  // process.
  platform::ProbeResult ProbeSource(const std::string& fileName, const std::string& sourceFolder,
                                    bool* declined = nullptr);

  // Rewrites the include file from the rows. True when saved. False when it could not be
  // written: the user has been told in an error box, and the rows in memory are kept.
  // Ends the process (FatalExit) when the file cannot be opened at all.
  bool SaveIncludeList();
  // The same, for a caller that undoes its change of the rows in memory after a failure,
  // so that they match the file again: the box says what the file holds, then `rowsNote`
  // instead of "the list stays shown", and no unsaved change is left behind.
  bool SaveIncludeListOrUndo(const std::string& rowsNote);

  // Whether the last save failed, so that the list in memory is not what the file says.
  bool HasUnsavedChanges() const { return unsaved_; }
  // For a front end that is about to end: with unsaved changes, tries the save once more
  // and, when it fails again, tells the user what the file still holds. Never ends the
  // process.
  void SaveBeforeEnd();

  // Empties the list and fills it again from the include file, asking the icon port for
  // each row's work-copy icon where it shows icons (row i gets image i, in any case); a
  // row without one gets the stand-in
  // after a 500 Hz tone of one second. An incomplete last entry is loaded with its
  // missing fields empty and no image. Ends the process (FatalExit) when the file cannot
  // be opened, with the list already emptied.
  void LoadIncludeList();
  // The include file's entries handed to `visit` as they are read, with no row, icon or
  // tone: for a listing that only passes them on. Ends the process as LoadIncludeList.
  void VisitIncludeList(const StoredEntryVisitor& visit);

  IncludeList& rows() { return rows_; }
  MessagePort& boxes() { return boxes_; }
  IconPort& icons() { return icons_; }
  // Removes a row whose file has been released (returned, discarded): the next save that
  // writes the list without it makes the desk's memory forget its source, in a line.
  void RemoveRow(int row);

  // A window offers to break the hold of a read-only file dropped on it that another
  // desk has recorded or that has no record (ops/break_hold.h); the terminal has its own
  // command for that, and a take-in there never asks.
  void SetOffersBreak(bool offers) { offersBreak_ = offers; }
  bool OffersBreak() const { return offersBreak_; }

  // The refusal of a source in use, naming the holder where a lock file beside it does.
  std::string InUseText(const std::string& fileName, const std::string& sourcePath);

 private:
  bool Save(const std::string& rowsNote);
  void AppendIconOfRow(const IncludeEntry& entry, bool listed);

  IncludeList& rows_;
  MessagePort& boxes_;
  IconPort& icons_;
  bool unsaved_ = false;
  bool offersBreak_ = false;
  std::function<void()> beforeChanges_;
  // The sources of the rows removed since the last save.
  std::vector<std::string> goneSources_;
  // What the take-in under way has learned of its sources' folders.
  WorkAreaCheck insideWorkArea_;
  ProgressPort* progress_ = &UnwatchedCopies::Instance();
};

}  // namespace ruduvive
