#pragma once
// The desk's start: the single-instance guard, the application, the main window, and
// the channel by which later starts hand their files to it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ruduvive::qt {

// What the command line asks of the desk.
struct DeskStart {
  // Started from the desktop's menu: the desk works in its own folder (ops/menu_folder.h).
  bool fromMenu = false;
  // Absolute paths to take in.
  std::vector<std::string> files;
  // The command line is refused (what it says is already on standard error): the
  // program ends with this status before any guard, channel or window exists.
  std::optional<int> refusedWith;
};

// Reads the command line's arguments, the program's name and the toolkit's own options
// already taken out.
using DeskStartReader = std::function<DeskStart(const std::vector<std::string>& arguments)>;

class CFilerApp {
 public:
  // Runs the desk and returns the process's exit status. A second start while an
  // instance runs for this user hands its files to that desk and ends, before any
  // window exists; without files it ends silently.
  int InitInstance(int& argc, char** argv, const DeskStartReader& readArguments);
};

}  // namespace ruduvive::qt
