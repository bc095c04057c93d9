#pragma once
// The desk's start: the single-instance guard, the application, the main window.

#include <optional>

namespace ruduvive::qt {

class CFilerApp {
 public:
  // What is left of the command line once the toolkit has taken its own options out:
  // a status ends the program with it, before any window exists.
  using LeftoverCheck = std::optional<int> (*)(int argc, char** argv);

  // Runs the desk and returns the process's exit status. A second start while an
  // instance runs for this user ends at once, silently, before any window exists.
  int InitInstance(int& argc, char** argv, LeftoverCheck checkLeftovers = nullptr);
};

}  // namespace ruduvive::qt
