#pragma once
// The fields of a row as read from the include file, which anyone who can write the
// file may have edited: a row is used to touch files only when its fields say plainly
// which file they mean.

#include "store/include_entry.h"

namespace ruduvive {

enum class RowFault {
  kNone,
  kUnsafeName,          // see IsSafeFileName
  // Names the system takes for another (platform::HowTheSystemRewrites): no work copy of
  // such a name is ever made, and older desks would reach another file through it.
  kNameEndsInDotOrSpace,
  kDeviceName,
  kUnsafeSourceFolder,  // a NUL (which would cut the path), not absolute, or no final separator
};

// The fault of a file's name alone (a row's, or a dropped file's); kNone when usable.
RowFault FaultOfName(const std::string& fileName);

// The first fault of the row's name and source folder; kNone when both are usable.
RowFault FaultOfRow(const IncludeEntry& entry);

}  // namespace ruduvive
