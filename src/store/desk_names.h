#pragma once
// The names the desk gives its own files beside a source file and in the work folder:
// the probe names, the backup folder and the snapshot's log. A file under one of these
// names would meet the desk's own file there, so it cannot be taken in.

#include <string_view>

namespace ruduvive {

// True when `fileName` is one of the desk's own names, letter case aside (folders that
// ignore case take them for one).
bool IsDeskOwnName(std::string_view fileName);

}  // namespace ruduvive
