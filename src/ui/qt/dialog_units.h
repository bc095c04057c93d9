#pragma once
// Dialog units: a quarter of the dialog font's average character width across and an
// eighth of its line height down. The window is laid out in them so that its proportions
// hold for whatever pixels the font has on this screen.

#include <QFont>
#include <QRect>
#include <QSize>

#include "ops/desk_window.h"

namespace ruduvive::qt {

// The dialog font: 9 points in a proportional sans serif that holds Japanese.
QFont DialogFont();

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int baseX() const { return baseX_; }
  int baseY() const { return baseY_; }

  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  QRect ToPixels(const QRect& units) const;
  QSize ToPixels(const QSize& units) const;
  QRect ToPixels(const DialogPlace& units) const;
  QSize ToPixels(const DialogSize& units) const;

 private:
  int baseX_;
  int baseY_;
};

}  // namespace ruduvive::qt
