#pragma once
// The window program's own terminal texts: its help, and what it says when it cannot
// start a window.

#include <string_view>

#include "ops/texts/text.h"

namespace ruduvive::texts::window_options {

inline constexpr std::string_view kProgram = "ruduvive";

inline constexpr Text kUsage =
    Msg("usage: ruduvive [--from-menu] [FILE...]\n"
        "       ruduvive --help | --version\n"
        "Shows the check-out desk of the current folder: files dropped on its list are\n"
        "copied into ./KUV/ and marked read-only where they came from. Files named on the\n"
        "command line are taken in the same way, by the desk that already runs for this\n"
        "user if there is one; after \"--\" every argument is a file.\n"
        "options:\n"
        "  --from-menu            work in the desk's own folder, ruduvive/ in the user's\n"
        "                         documents folder, as the desktop menu's entry does\n"
        "  --help                 show this help and exit\n"
        "  --version              show the version and exit\n"
        "The toolkit's own options (-platform NAME, -display DISPLAY, ...) are passed on;\n"
        "any other option is refused.\n");

inline constexpr Text kUnknownOption = Msg("unknown option: ");

// The start without a display: one line, then the exit of a fatal stop.
inline constexpr Text kNeedsGraphicalSession =
    Msg("ruduvive: needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); ruduvive-cli works on a terminal\n");

}  // namespace ruduvive::texts::window_options
