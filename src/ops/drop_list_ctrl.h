#pragma once
// The include list's commands: taking dropped files in, and saving and loading the list.
// Toolkit-neutral: the Qt list, the Win32 list view and the terminal all drive this one
// class. Its boxes are the list control's own.

#include <string>
#include <vector>

#include "store/include_list.h"
#include "ops/ports.h"

namespace ruduvive {

class CDropListCtrl {
 public:
  CDropListCtrl(IncludeList& rows, MessagePort& boxes, IconPort& icons)
      : rows_(rows), boxes_(boxes), icons_(icons) {}

  // Takes the dropped items in, in the given order (full paths), then saves and reloads
  // the list; after a failed save the rows in memory are kept instead of reloaded.
  // Returns the number of items refused; each refusal has shown its message. May end the
  // process (the include file cannot be opened). When the include file refuses saving
  // (work_area::IncludeFileRefusesSaving) every item is refused at once, untouched.
  int TakeIn(const std::vector<std::string>& droppedPaths);

  // The long copies go to `progress`, which may stop a take-in's copy (the default runs
  // them unwatched). A stopped copy ends the drop: the items taken in before it stay,
  // the rest are left alone, and one notice names those not taken in.
  void SetProgress(ProgressPort& progress) { progress_ = &progress; }
  ProgressPort& progress() { return *progress_; }

  // Copies sourceFolder + fileName into the work folder and probes the source. 0 when
  // the copy was made and the source is free (or, where other users' programs cannot be
  // seen, the user said OK); -1 when refused or declined (message shown, work copy
  // removed); kCopyInCancelled when the user stopped the copy (nothing shown, work copy
  // removed, the source untouched). Never ends the process.
  static constexpr int kCopyInCancelled = -2;
  int CopyIn(const std::string& fileName, const std::string& sourceFolder);

  // Rewrites the include file from the rows. True when saved. False when it could not be
  // written: the user has been told in an error box, and the rows in memory are kept.
  // Ends the process (FatalExit) when the file cannot be opened at all.
  bool SaveIncludeList();

  // Empties the list and fills it again from the include file, asking the icon port for
  // each row's work-copy icon (row i gets image i); a row without one gets the stand-in
  // after a 500 Hz tone of one second. An incomplete last entry is loaded with its
  // missing fields empty and no image. Ends the process (FatalExit) when the file cannot
  // be opened, with the list already emptied.
  void LoadIncludeList();

  IncludeList& rows() { return rows_; }
  MessagePort& boxes() { return boxes_; }

 private:
  void AppendIconOfRow(const IncludeEntry& entry);

  IncludeList& rows_;
  MessagePort& boxes_;
  IconPort& icons_;
  ProgressPort* progress_ = &UnwatchedCopies::Instance();
};

}  // namespace ruduvive
