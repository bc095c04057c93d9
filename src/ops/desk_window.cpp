/*
 * Finds the widest of the ten digits by measuring each, and fills the clock's pattern with it.
 */
#include "ops/desk_window.h"

namespace ruduvive {

std::string WidestClockText(const DigitWidth& widthOf) {
  char widest = '0';
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (widthOf(digit) > widthOf(widest)) widest = digit;
  }
  std::string text(kClockPattern);
  // Separators stay as they are: a widest 4 gives 4444/44/44 44:44:44.
  for (char& c : text) {
    if (c == '0') c = widest;
  }
  return text;
}

std::string WidestListTimeText(const DigitWidth& widthOf) {
  const std::string clock = WidestClockText(widthOf);
  return clock.substr(0, clock.size() - 3);  // ":ss"
}

}  // namespace ruduvive
