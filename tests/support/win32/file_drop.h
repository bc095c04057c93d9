#pragma once
// A drop of files as the shell hands it over with WM_DROPFILES.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace ruduvive::testing {

// The receiver gives the memory back (DragFinish).
HDROP MakeDrop(const std::vector<std::string>& paths);

}  // namespace ruduvive::testing
