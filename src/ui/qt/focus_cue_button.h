#pragma once
// A push button that shows plainly when it has the keyboard focus: Enter and the space
// bar run the button that has it, and the style's own cue is a faint tint.

#include <QPushButton>

namespace ruduvive::qt {

class FocusCueButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

  // The cue's width in pixels, inside the button's edge.
  static constexpr int kCueWidth = 2;
  static constexpr int kCueInset = 3;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ruduvive::qt
