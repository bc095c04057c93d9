#pragma once
// The system's message boxes as Qt message boxes: modal, owned by the main window once
// it exists, each titled with the executable's name.

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

#include "ops/ports.h"

namespace ruduvive::qt {

// The executable's file name without its extension.
QString ApplicationTitle();

class DesktopMessageBoxes : public MessagePort {
 public:
  // Boxes shown before an owner is set have none (the main window does not exist yet).
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void ErrorBox(const std::string& text) override;
  bool ConfirmWarning(const std::string& text) override;
  bool ConfirmQuestion(const std::string& text) override;
  void NoticeBox(const std::string& text) override;
  void SelectionNotice() override;
  [[noreturn]] void FatalExit(const std::string& text) override;

 private:
  QMessageBox::StandardButton Show(QMessageBox::Icon icon, const std::string& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton);
  QPointer<QWidget> owner_;
};

}  // namespace ruduvive::qt
