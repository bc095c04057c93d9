#pragma once
// Where a desk started from the desktop's menu works. The menu names no folder, and the
// folder a desktop starts its programs in (the home folder) is no place for the desk's
// files: such a desk works in a folder of its own, ruduvive/ in the user's documents
// folder, made with a notice the first time. A home folder that already holds a working
// area with rows keeps being used, as those rows' work copies are there; the desk says
// so once, and remembers that it did beside the include file.

#include "ops/ports.h"

namespace ruduvive {

// The name of the desk's own folder inside the documents folder.
inline constexpr char kMenuFolderName[] = "ruduvive";

// Makes the folder the desk works in the current one. Ends the process when that
// folder can be neither made nor entered, naming it with the system's reason.
void EnterMenuFolder(MessagePort& boxes);

}  // namespace ruduvive
