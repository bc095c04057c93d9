#include "ui/qt/dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <cmath>

namespace ruduvive::qt {

QFont DialogFont() {
  QFont font;
  // The first family that fontconfig has wins; the proportional IPA face is the closest
  // to a proportional Windows Gothic, the others keep Japanese readable elsewhere.
  font.setFamilies(QStringList{"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic",
                               "Takao PGothic", "sans-serif"});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(9);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Rounded to whole pixels, as the units of a dialog always are.
  baseX_ = (metrics.horizontalAdvance(letters) + 26) / 52;
  baseY_ = metrics.height();
  if (baseX_ < 1) baseX_ = 1;
  if (baseY_ < 1) baseY_ = 1;
}

int DialogUnits::ToPixelsX(int units) const {
  return static_cast<int>(std::lround(units * baseX_ / 4.0));
}

int DialogUnits::ToPixelsY(int units) const {
  return static_cast<int>(std::lround(units * baseY_ / 8.0));
}

QRect DialogUnits::ToPixels(const QRect& units) const {
  return QRect(ToPixelsX(units.x()), ToPixelsY(units.y()), ToPixelsX(units.width()),
               ToPixelsY(units.height()));
}

QSize DialogUnits::ToPixels(const QSize& units) const {
  return QSize(ToPixelsX(units.width()), ToPixelsY(units.height()));
}

QRect DialogUnits::ToPixels(const DialogPlace& units) const {
  return ToPixels(QRect(units.x, units.y, units.width, units.height));
}

QSize DialogUnits::ToPixels(const DialogSize& units) const {
  return ToPixels(QSize(units.width, units.height));
}

}  // namespace ruduvive::qt
