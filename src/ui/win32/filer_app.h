#pragma once
// The application: the single-instance guard, the channel by which later starts hand
// their files to the desk, and the run of the main window.

#include <optional>
#include <string>
#include <vector>

#include "platform/instance_guard.h"

namespace ruduvive::win32 {

class CFilerApp {
 public:
  // Runs the main window until it closes and takes `files` (absolute paths) in once it
  // shows. When another desk of this user is running, hands the files to it and ends at
  // once; without files it ends silently. Always FALSE: there is no message loop of the
  // application.
  bool InitInstance(const std::vector<std::string>& files = {});

 private:
  // Held from the start to the end of the process; a fatal stop's exit still lets it
  // go, as the application object is destroyed then too.
  std::optional<platform::InstanceGuard> instanceGuard_;
};

}  // namespace ruduvive::win32
