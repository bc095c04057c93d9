#include "ui/qt/message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>

#include "ops/texts/selection_texts.h"
#include "ui/qt/qt_text.h"

namespace ruduvive::qt {

QString ApplicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QMessageBox::StandardButton DesktopMessageBoxes::Show(
    QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, ApplicationTitle(), ToQString(text), buttons, owner_.data());
  // File names are shown as they are, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  box.setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                            : QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void DesktopMessageBoxes::ErrorBox(const std::string& text) {
  Show(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool DesktopMessageBoxes::ConfirmWarning(const std::string& text) {
  // Only an explicit Cancel declines; closing the box counts as its escape button.
  return Show(QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel,
              QMessageBox::Cancel) != QMessageBox::Cancel;
}

bool DesktopMessageBoxes::ConfirmQuestion(const std::string& text) {
  return Show(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel,
              QMessageBox::Cancel) != QMessageBox::Cancel;
}

void DesktopMessageBoxes::NoticeBox(const std::string& text) {
  Show(QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

void DesktopMessageBoxes::SelectionNotice() {
  Show(QMessageBox::NoIcon, std::string(messages::kNothingSelected), QMessageBox::Ok,
       QMessageBox::Ok);
}

void DesktopMessageBoxes::FatalExit(const std::string& text) {
  ErrorBox(text);
  std::exit(-1);
}

}  // namespace ruduvive::qt
