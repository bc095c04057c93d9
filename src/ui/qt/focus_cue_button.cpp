#include "ui/qt/focus_cue_button.h"

#include <QPainter>
#include <QPen>

namespace ruduvive::qt {

void FocusCueButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  // The selection's colour: it stands out against the button face in every palette.
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kCueWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const qreal edge = kCueInset + kCueWidth / 2.0;
  painter.drawRect(QRectF(rect()).adjusted(edge, edge, -edge, -edge));
}

}  // namespace ruduvive::qt
