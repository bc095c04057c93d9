#pragma once
// The window program's own terminal texts: its help, for the two options it reads
// before the window starts.

#include <string_view>

namespace ruduvive::texts::window_options {

inline constexpr std::string_view kProgram = "ruduvive";

inline constexpr std::string_view kUsage =
    "usage: ruduvive [--help | --version]\n"
    "Shows the check-out desk of the current folder: files dropped on its list are\n"
    "copied into ./KUV/ and marked read-only where they came from.\n"
    "options:\n"
    "  --help                 show this help and exit\n"
    "  --version              show the version and exit\n"
    "The toolkit's own options (-platform NAME, -display DISPLAY, ...) are passed on;\n"
    "any other argument is refused.\n";

inline constexpr std::string_view kUnknownOption = "unknown option: ";
inline constexpr std::string_view kUnexpectedArgument = "unexpected argument: ";

}  // namespace ruduvive::texts::window_options
