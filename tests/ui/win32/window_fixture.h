#pragma once
// The desk's real window in a fresh working folder, created on the test's thread, with
// a user at hand for its boxes.

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "box_answerer.h"
#include "support/temp_folder.h"
#include "support/win32/file_drop.h"
#include "ui/win32/main_window.h"

namespace ruduvive::testing {

struct Tone {
  unsigned hertz;
  unsigned milliseconds;
};

class DeskWindowTest : public ::testing::Test {
 protected:
  DeskWindowTest();
  ~DeskWindowTest() override;

  // KUV/, KUV/BACKUP/ and include.txt, so that the start shows no notices.
  void PrepareWorkArea(const std::string& includeFile = "");
  // Constructs the window object (the start-up before the window) and creates it.
  void Open();
  // Runs the window's modal loop until it closes; a loop that does not end by itself
  // is stopped after a generous while, and closed() then tells.
  void RunUntilClosed();
  // Handles the messages already waiting on this thread.
  void PumpPending();

  HWND Main() const { return window->hwnd(); }
  HWND Control(int id) const { return GetDlgItem(Main(), id); }
  // The control's place in the dialog's client area, in pixels.
  RECT PlaceOf(HWND control) const;
  // A dialog-unit rectangle of this dialog, in pixels.
  RECT DialogRect(int x, int y, int width, int height) const;

  TempFolder folder;
  CurrentDirectoryGuard inFolder{folder.path()};
  BoxAnswerer answerer;
  std::unique_ptr<win32::MainWindow> window;
  std::vector<Tone> tones;
};

// The text of a list view cell as UTF-8.
std::string CellText(HWND listView, int row, int column);

}  // namespace ruduvive::testing
