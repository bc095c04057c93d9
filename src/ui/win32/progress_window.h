#pragma once
// The window that shows a long copy: the file, a bar, bytes and percent, the rate and the
// time left, and 中止 where stopping loses nothing. Owned by the desk, which is disabled
// while it shows, as a modal dialog's owner is.

#include <windows.h>

#include <cstdint>
#include <functional>

#include "ops/ports.h"

namespace ruduvive::win32 {

class ProgressWindow {
 public:
  // `onCancel` runs when the user asks to stop a copy that may be stopped.
  ProgressWindow(HWND desk, const CopyTask& task, std::function<void()> onCancel);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void Show(std::uint64_t done, std::uint64_t total, double elapsedSeconds);
  HWND hwnd() const { return window_; }

  static constexpr wchar_t kClassName[] = L"RuduviveProgress";
  static constexpr int kCancelId = 2;  // IDCANCEL: Esc asks the same as the button

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND AddChild(const wchar_t* className, const std::wstring& text, DWORD style, int y,
                int height, int id = 0);
  void AskToCancel();

  HWND desk_;
  bool cancellable_;
  std::function<void()> onCancel_;
  HWND window_ = nullptr;
  HWND bar_ = nullptr;
  HWND amount_ = nullptr;
  HWND rate_ = nullptr;
  HWND timeLeft_ = nullptr;
  HWND cancel_ = nullptr;
  HFONT font_ = nullptr;
};

}  // namespace ruduvive::win32
