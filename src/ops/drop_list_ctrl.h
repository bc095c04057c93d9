#pragma once
// The include list's commands: taking dropped files in, and saving and loading the list.
// Toolkit-neutral: the Qt list, the Win32 list view and the terminal all drive this one
// class.

#include <string>
#include <vector>

#include "platform/beep.h"
#include "store/include_file.h"
#include "store/include_list.h"
#include "ops/ports.h"

namespace ruduvive {

class CDropListCtrl {
 public:
  CDropListCtrl(IncludeList& rows, MessagePort& boxes, IconPort& icons)
      : rows_(rows), boxes_(boxes), icons_(icons) {}

  // Takes the dropped items in, in the given order (full paths), then saves and reloads
  // the list; after a failed save the rows in memory are kept instead of reloaded.
  // Returns the number of items refused; each refusal has shown its message.
  int TakeIn(const std::vector<std::string>& droppedPaths);

  // Copies sourceFolder + fileName into the work folder and probes the source. 0 when
  // the copy was made and the source is free; -1 when refused (message shown, work copy
  // removed).
  int CopyIn(const std::string& fileName, const std::string& sourceFolder);

  // Rewrites the include file from the rows. False when the file could not be written:
  // the user has been told, and the file and the rows in memory are as they were.
  bool SaveIncludeList() { return ruduvive::SaveIncludeList(rows_, boxes_); }
  void LoadIncludeList() { ruduvive::LoadIncludeList(rows_, boxes_, icons_, beep); }

  IncludeList& rows() { return rows_; }
  MessagePort& boxes() { return boxes_; }

  // The tone of a row without an icon; tests put a recorder here.
  Beeper beep = platform::Beep;

 private:
  IncludeList& rows_;
  MessagePort& boxes_;
  IconPort& icons_;
};

}  // namespace ruduvive
