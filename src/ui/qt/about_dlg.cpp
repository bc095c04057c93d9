/*
 * Builds the About box in code: an icon, three texts and an OK button at fixed places. Positions
 * are given in dialog units and converted to pixels through the dialog's font, so the layout
 * follows that font. The child widgets have the dialog as parent, which deletes them with itself.
 */
#include "ui/qt/about_dlg.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "ops/texts/window_texts.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/qt_text.h"

namespace ruduvive::qt {
namespace {

// Plain text format keeps Qt from reading the text as markup. The object name lets the label be
// found from outside.
QLabel* MakeText(QWidget* parent, const char* name, std::string_view text, const QRect& place) {
  auto* label = new QLabel(ToQString(text), parent);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(place);
  return label;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  icon.addFile(QStringLiteral(":/pictures/ruduvive-16.png"), QSize(16, 16));
  icon.addFile(QStringLiteral(":/pictures/ruduvive-32.png"), QSize(32, 32));
  return icon;
}

// CustomizeWindowHint turns off the default title bar buttons, so only the hints listed here
// apply.
CAboutDlg::CAboutDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("aboutBox"));
  setWindowTitle(ToQString(texts::kAboutCaption));
  setFont(DialogFont());
  // Must follow setFont, since the units are taken from the font in force at this point.
  const DialogUnits units(font());
  setFixedSize(units.ToPixels(QSize(235, 55)));

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("aboutIcon"));
  const QRect iconPlace = units.ToPixels(QRect(11, 17, 20, 20));
  // Only the corner follows the font; the size stays 32 pixels to match the picture.
  icon->setGeometry(QRect(iconPlace.topLeft(), QSize(32, 32)));
  icon->setPixmap(ProgramIcon().pixmap(32, 32));

  // The texts may run past their width in dialog 100 of ui/win32/ruduvive.rc in a wider font: the box has room.
  QLabel* version = MakeText(this, "aboutVersion", texts::kAboutVersion,
                          units.ToPixels(QRect(40, 10, 119, 8)));
  QLabel* credit = MakeText(this, "aboutCredit", texts::kAboutCredit,
                         units.ToPixels(QRect(40, 25, 112, 8)));
  QLabel* licence = MakeText(this, "aboutLicence", texts::kAboutLicence,
                          units.ToPixels(QRect(40, 37, 112, 8)));
  for (QLabel* text : {version, credit, licence}) {
    const int needed = text->sizeHint().width();
    // Widens but never narrows: a label 150 pixels wide that needs 170 becomes 170, while one that
    // needs 120 stays at 150.
    if (text->width() < needed) text->resize(needed, text->height());
  }

  auto* ok = new QPushButton(ToQString(texts::kAboutOk), this);
  ok->setObjectName(QStringLiteral("aboutOk"));
  ok->setGeometry(units.ToPixels(QRect(178, 7, 50, 14)));
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace ruduvive::qt
