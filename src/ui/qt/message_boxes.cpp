#include "ui/qt/message_boxes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>

#include <cstdlib>

#include "ops/texts/selection_texts.h"
#include "ops/texts/window_texts.h"
#include "ui/qt/qt_text.h"

namespace ruduvive::qt {

QString ApplicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

namespace {

// Room that a box keeps beside its text: the icon, the margins and the spacing.
constexpr int kRoomBesideText = 150;

// The widest line of a box's text may take this much of the screen before it wraps; a
// long path may wrap there, anywhere.
int WidestUnwrappedText(const QWidget& box) {
  const QScreen* screen = box.screen();
  const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
  // The box itself grows no wider than this.
  const int boxLimit = screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000);
  return boxLimit - kRoomBesideText;
}

// A message box would wrap a text wider than half the screen, or than 500 pixels,
// wherever a Japanese line may break. The text's own line feeds are its line breaks:
// the label is made as wide as its widest line, up to the limit.
void KeepLinesWhole(QMessageBox& box, const QString& text) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (label == nullptr) return;
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& line : text.split(u'\n')) {
    widest = qMax(widest, metrics.horizontalAdvance(line));
  }
  // A pixel each side for the rounding of the glyphs' advances.
  label->setMinimumWidth(qMin(widest + 2, WidestUnwrappedText(box)));
}

}  // namespace

QMessageBox::StandardButton DesktopMessageBoxes::Show(
    QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, ApplicationTitle(), ToQString(text), buttons, owner_.data());
  // File names are shown as they are, never read as markup.
  box.setTextFormat(Qt::PlainText);
  KeepLinesWhole(box, ToQString(text));
  // The desk's own words for the buttons: they speak its language whether or not the
  // toolkit has a translation for it.
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(ToQString(texts::kOkButton));
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
    cancel->setText(ToQString(texts::kCancelButton));
  }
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
  Show(QMessageBox::NoIcon, std::string(texts::kNothingSelected), QMessageBox::Ok,
    QMessageBox::Ok);
}

void DesktopMessageBoxes::FatalExit(const std::string& text) {
  ErrorBox(text);
  std::exit(-1);
}

}  // namespace ruduvive::qt
