#pragma once
// The fields of a row as read from the include file, which anyone who can write the
// file may have edited: a row is used to touch files only when its fields say plainly
// which file they mean.

#include "store/include_entry.h"

namespace ruduvive {

enum class RowFault {
  kNone,
  kUnsafeName,          // see IsSafeFileName
  kUnsafeSourceFolder,  // a NUL (which would cut the path), not absolute, or no final separator
};

// The first fault of the row's name and source folder; kNone when both are usable.
RowFault FaultOfRow(const IncludeEntry& entry);

}  // namespace ruduvive
