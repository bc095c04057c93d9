#pragma once
// The system's message boxes as MessageBoxW shows them, each captioned with the
// application title and owned by the window given (none before the main window exists).

#include <windows.h>

#include <string>

#include "ops/ports.h"

namespace ruduvive::win32 {

// The executable's file name without its extension: "RUDuvive" for RUDuvive.exe.
std::string ApplicationTitle();

class WindowMessageBoxes : public MessagePort {
 public:
  void SetOwner(HWND owner) { owner_ = owner; }
  HWND owner() const { return owner_; }

  void ErrorBox(const std::string& text) override;
  bool ConfirmWarning(const std::string& text) override;
  bool ConfirmQuestion(const std::string& text) override;
  void NoticeBox(const std::string& text) override;
  void SelectionNotice() override;
  [[noreturn]] void FatalExit(const std::string& text) override;

 private:
  int Show(const std::string& text, UINT type);

  HWND owner_ = nullptr;
};

}  // namespace ruduvive::win32
