#pragma once
// The desk's start: the single-instance guard, the application, the main window.

namespace ruduvive::qt {

class CFilerApp {
 public:
  // Runs the desk and returns the process's exit status. A second start while an
  // instance runs for this user ends at once, silently, before any window exists.
  int InitInstance(int& argc, char** argv);
};

}  // namespace ruduvive::qt
