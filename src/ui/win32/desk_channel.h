#pragma once
// The channel by which a later start of RUDuvive.exe hands its files to the user's desk
// that already runs: a hidden window of a class of the desk's own, which the desk makes
// once it holds the single-instance guard. A start sends WM_COPYDATA to it only
// when the window's process runs for the same user in the same session; the desk only
// takes what a window of a process of its own user sends. The message is the paths in
// UTF-8, each ended by a NUL byte.

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/os_status.h"

namespace ruduvive::win32 {

class DeskChannel {
 public:
  // Listens from here to the destructor; the single-instance guard must be held.
  DeskChannel();
  ~DeskChannel();
  DeskChannel(const DeskChannel&) = delete;
  DeskChannel& operator=(const DeskChannel&) = delete;

  bool listening() const { return window_ != nullptr; }

  // Files to take in as if they had been handed over: those of the desk's own command line.
  void Hold(std::vector<std::string> files);
  // The files of each start that handed some over, in their order, taken out of the
  // channel. The desk takes them in between its commands, never inside one.
  std::deque<std::vector<std::string>> TakeWaiting();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Receive(HWND sender, const COPYDATASTRUCT& data);

  HWND window_ = nullptr;
  std::deque<std::vector<std::string>> waiting_;
};

// Hands the files to the desk that runs for this user, and lets that desk come to the
// front. Failed when no desk of this user listens (none runs, or it is still starting
// up and does not within a few seconds) or it refused the files.
platform::OsStatus HandToRunningDesk(const std::vector<std::string>& files);

}  // namespace ruduvive::win32
