#pragma once
// Answers the dialog boxes that the window under test opens, as a user would: a thread
// of its own finds each new box of the window's thread, reads what it shows, picks a row
// of its list where told to and presses one of its buttons. The boxes are real:
// MessageBoxW's and the desk's dialogs.

#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace ruduvive::testing {

struct SeenBox {
  std::string caption;
  std::string text;          // the message; for a dialog, its texts joined by '|'
  std::string icon;          // "error", "warning", "question", "none", or "other"
  std::vector<int> buttons;  // the ids of its push buttons, in child order
  int defaultButton = 0;     // the button drawn as the default, 0 for none
  HWND owner = nullptr;
  // The rows of its list view, if it has one, each its cells joined by '|'.
  std::vector<std::string> rows;
  int pressed = 0;  // the button pressed to answer it
};

// A box as a failed test prints it: its caption and message.
inline void PrintTo(const SeenBox& box, std::ostream* out) {
  *out << "[" << box.caption << ": " << box.text << "]";
}

// How to answer one box: pick a row of its list view first (-1: none), then press the
// first of `presses` that can be pressed then (a disabled button cannot); with none
// given, or none that can be, the default button.
struct BoxAnswer {
  int pickRow = -1;
  std::vector<int> presses;
};

// The text of a window or control as UTF-8.
std::string TextOf(HWND window);

class BoxAnswerer {
 public:
  // Watches the boxes of `uiThread`; the desk's main window is not one.
  explicit BoxAnswerer(DWORD uiThread = GetCurrentThreadId());
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  // The buttons to press for the next boxes, in order; with none queued, the box's
  // default button is pressed.
  void QueuePresses(std::initializer_list<int> buttonIds);
  // The answer to the next box not yet given one.
  void QueueAnswer(BoxAnswer answer);

  std::vector<SeenBox> Seen();

 private:
  void Watch();
  void Answer(HWND box);
  BoxAnswer NextAnswer();

  DWORD uiThread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<HWND> answered_;
  std::deque<BoxAnswer> answers_;
  std::vector<SeenBox> seen_;
  std::thread watcher_;
};

}  // namespace ruduvive::testing
