#pragma once
// The list view's small icons: one image list per load of the include list, image i
// being the icon of the work copy of row i as the shell shows it.

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <functional>
#include <string>

#include "ops/ports.h"

namespace ruduvive::win32 {

class SmallIconList : public IconPort {
 public:
  // The list view that shows the images; it owns every image list handed to it.
  void Attach(HWND listView) { listView_ = listView; }

  void ResetImages(int expectedCount) override;
  bool AppendIconFor(const std::string& workCopyPath) override;
  void AppendStandIn() override;
  void SignalMissingIcon(unsigned hertz, unsigned milliseconds) override {
    tone(hertz, milliseconds);
  }

  // The system's tone, which returns when it has ended; tests put a recorder here.
  std::function<void(unsigned hertz, unsigned milliseconds)> tone = SystemTone;
  static void SystemTone(unsigned hertz, unsigned milliseconds) { Beep(hertz, milliseconds); }

 private:
  HWND listView_ = nullptr;
  HIMAGELIST images_ = nullptr;
};

}  // namespace ruduvive::win32
