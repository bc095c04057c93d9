/*
 * Turns the message port's calls into modal system boxes: each one picks its icon and buttons and
 * goes through Show, which blocks until the user answers.
 */
#include "ui/win32/message_boxes.h"

#include <cstdlib>
#include <filesystem>

#include "ops/texts/selection_texts.h"
#include "platform/win32/wide_text.h"

namespace ruduvive::win32 {

std::string ApplicationTitle() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A path that does not fit is cut and the returned length equals the buffer size, so the
    // buffer doubles, 260 to 520, and the call repeats.
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), path.size());
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return platform::win32::Narrow(std::filesystem::path(path).stem().wstring());
}

int WindowMessageBoxes::Show(const std::string& text, UINT type) {
  const std::wstring body = platform::win32::Widen(text);
  const std::wstring caption = platform::win32::Widen(ApplicationTitle());
  return MessageBoxW(owner_, body.c_str(), caption.c_str(), type);
}

void WindowMessageBoxes::ErrorBox(const std::string& text) { Show(text, MB_ICONERROR | MB_OK); }

// Only Cancel declines: a box closed by its close box or Esc answers Cancel too, as
// Cancel is its escape button.
bool WindowMessageBoxes::ConfirmWarning(const std::string& text) {
  // The second button is Cancel, so pressing Enter at once declines.
  return Show(text, MB_ICONWARNING | MB_OKCANCEL | MB_DEFBUTTON2) != IDCANCEL;
}

bool WindowMessageBoxes::ConfirmQuestion(const std::string& text) {
  return Show(text, MB_ICONQUESTION | MB_OKCANCEL | MB_DEFBUTTON2) != IDCANCEL;
}

void WindowMessageBoxes::NoticeBox(const std::string& text) { Show(text, MB_OK); }

void WindowMessageBoxes::SelectionNotice() { Show(std::string(texts::kNothingSelected), MB_OK); }

void WindowMessageBoxes::FatalExit(const std::string& text) {
  ErrorBox(text);
  // Reached only after the box is dismissed; exit runs static destructors but does not unwind the
  // stack, so callers' local objects are not destroyed.
  std::exit(-1);
}

}  // namespace ruduvive::win32
