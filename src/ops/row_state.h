#pragma once
// What the desk knows of a row now, looking at its files without touching them: for the
// terminal's status, and any front end that wants to show it.

#include <string>

#include "store/include_entry.h"
#include "store/row_memory.h"

namespace ruduvive {

struct RowState {
  bool workCopyPresent = false;
  bool workCopyEdited = false;   // the work copy is not the file taken in any more
  bool sourceGone = false;       // nothing under the source's name
  bool sourceWritable = false;   // someone lifted the read-only mark
  bool sourceChanged = false;    // the source is not the file taken in any more
  // Taken in as it should be: the source there and marked, the work copy there.
  bool taken() const { return workCopyPresent && !sourceGone && !sourceWritable; }
};

// With the desk's memory of the row, a file is the one taken in while its size and exact
// modification time are; without it, while its modification time gives the row's
// modifiedText (to the minute).
RowState ReadRowState(const IncludeEntry& row, const RowMemory& memory);

}  // namespace ruduvive
