#pragma once
// The desk window as every toolkit draws it: where its controls stand, the widths of the
// list's columns, how often the clock ticks, when a long copy's window shows and how
// often it changes, the scale of its bar, and the text the clock always has room for.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "ops/desk_layout.h"

namespace ruduvive {

// A rectangle of the window in dialog units.
struct DialogPlace {
  int x, y, width, height;
};

struct DialogSize {
  int width, height;
};

inline constexpr DialogSize kDeskSize = {DESK_WINDOW_SIZE};

// In template order, which is the tab order.
inline constexpr DialogPlace kClosePlace = {DESK_CLOSE_PLACE};
inline constexpr DialogPlace kListPlace = {DESK_LIST_PLACE};
inline constexpr DialogPlace kReturnPlace = {DESK_RETURN_PLACE};
inline constexpr DialogPlace kDiscardPlace = {DESK_DISCARD_PLACE};
inline constexpr DialogPlace kSourceFolderPlace = {DESK_SOURCE_FOLDER_PLACE};
inline constexpr DialogPlace kBackupFolderPlace = {DESK_BACKUP_FOLDER_PLACE};
inline constexpr DialogPlace kOpenWithPlace = {DESK_OPEN_WITH_PLACE};
// The clock keeps its right edge and grows to the left where the font needs more than
// its width for the whole time: it never scrolls sideways.
inline constexpr DialogPlace kClockPlace = {DESK_CLOCK_PLACE};
inline constexpr DialogPlace kAboutPlace = {DESK_ABOUT_PLACE};
inline constexpr DialogPlace kTeamListPlace = {DESK_TEAM_LIST_PLACE};
inline constexpr DialogPlace kTeamStatusPlace = {DESK_TEAM_STATUS_PLACE};

// The list's columns in pixels rather than dialog units. Only the time column grows,
// where the font needs more room for a whole time.
inline constexpr int kColumnWidths[3] = {100, 525, 105};

inline constexpr int kClockPeriodMs = 300;

// A long copy's window shows once the copy has run this long, and changes this often.
inline constexpr int kProgressShowAfterMs = 500;
inline constexpr int kProgressUpdateMs = 100;
// The bar's scale: fine enough to move on every chunk of a large file, small enough for
// an int.
inline constexpr int kProgressBarSteps = 1000;

// The team view lists its folders again at least this often where the system tells of
// no change (network shares often send none), and a waited file that looked free but
// could not be taken in (held open by a program that leaves no lock file) is tried
// again only this often.
inline constexpr std::chrono::seconds kTeamRereadEvery{3};
inline constexpr std::chrono::seconds kTeamTryAgainAfter{10};
// The team view's columns in pixels: file, holder, machine, since, how, state, folder.
inline constexpr int kTeamColumnWidths[7] = {100, 140, 75, 105, 150, 75, 300};

// The clock's text with every digit a zero.
inline constexpr std::string_view kClockPattern = "0000/00/00 00:00:00";

// How wide a digit is in the font that is measured.
using DigitWidth = std::function<int(char digit)>;

// The widest text the clock can show: the pattern with every digit the widest of the
// ten (the lowest of those that are equally wide).
std::string WidestClockText(const DigitWidth& widthOf);
// The same without the seconds: the widest time the list's time column shows.
std::string WidestListTimeText(const DigitWidth& widthOf);

}  // namespace ruduvive
