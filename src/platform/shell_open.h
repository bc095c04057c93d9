#pragma once
// Handing a file or folder to the desktop. Paths go as arguments, never through a
// command interpreter.

#include <string>

namespace platform {

// Opens the file or folder with its associated program (xdg-open; ShellExecuteW
// "open"). True when the desktop accepted the request.
bool ShellOpen(const std::string& path);

// Offers the desktop's chooser of a program for the file at the absolute path
// (the desktop portal's OpenURI with ask; rundll32 OpenAs_RunDLL on Windows). True when
// the chooser was started; false when it cannot be, also when no chooser runs.
bool ShellOpenWithChooser(const std::string& absolutePath);

}  // namespace platform
