#pragma once
// The options the window program reads. --help and --version are answered on the
// terminal before any window exists; the others are read after the toolkit has taken
// its own options (-platform NAME, -display DISPLAY, ...) out of the command line.

#include <optional>
#include <string>
#include <vector>

namespace ruduvive::app {

// --help or --version as the only argument: prints the answer and gives the exit
// status. Anything else is left to the window and its toolkit: no value.
std::optional<int> AnswerInformationOption(int argc, char** argv);

// Without a display to open (no DISPLAY or WAYLAND_DISPLAY, and no platform chosen by
// -platform or QT_QPA_PLATFORM), says so in one line on standard error and gives the
// exit status of a fatal stop; otherwise no value.
std::optional<int> RefuseWithoutGraphicalSession(int argc, char** argv);

// What the command line asks of the window, the toolkit's options already taken out.
struct WindowArguments {
  // --from-menu: started by the desktop's menu entry, which names no folder to work in.
  bool fromMenu = false;
  // The files to take in, each made absolute against the current folder, in their order.
  std::vector<std::string> files;
  // Every other argument that begins with '-' (before a "--"), in its order.
  std::vector<std::string> unknownOptions;
};

// `arguments` without the program's own name. An operand is a file; "--" ends the
// options, so that a file whose name begins with '-' can be given after it.
WindowArguments ReadWindowArguments(const std::vector<std::string>& arguments);

// The options the window does not read (read.unknownOptions): the first one is named,
// with the help, on standard error, and the exit status is that of a usage error, 2.
// No value when there is none; files and --from-menu are the window's own.
std::optional<int> RefuseUnknownOptions(const WindowArguments& read);

}  // namespace ruduvive::app
