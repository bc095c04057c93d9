#pragma once
// Handing a file or folder to the desktop. Paths go as arguments, never through a
// command interpreter. Every front end opens through these two calls.

#include <string>

namespace platform {

// How an open ended. kNotOpened: the path does not exist, no program handles its type,
// or the program could not be started. kProgramFailed: the program started and ended at
// once with an error (a file manager without a display, say): nothing was opened.
enum class OpenResult { kStarted, kNotOpened, kProgramFailed };

// How long a started program is watched for such an early failure. A program still
// running then, or one that ended well, counts as started; every open of a program that
// keeps running waits this long.
inline constexpr int kEarlyFailureWatchMilliseconds = 1000;

// Opens the file or folder with the desktop's default program for its type (GIO's
// default application, launched; ShellExecuteExW "open"), and watches the program it
// started for kEarlyFailureWatchMilliseconds. The program is given the clean absolute
// path (no "." or empty components).
OpenResult ShellOpen(const std::string& path);

// Offers the desktop's chooser of a program for the file at the absolute path (the
// desktop portal's OpenURI.OpenFile with ask; rundll32 OpenAs_RunDLL on Windows) and
// waits for its answer. True when the chooser ran and reported no failure: the user
// chose a program or closed the chooser. False when no chooser can be started (no
// session bus, no portal, the file cannot be read) or the portal answered with an
// error. `parentWindow` is the portal's window identifier ("x11:HEX"), or empty.
bool ShellOpenWithChooser(const std::string& absolutePath, const std::string& parentWindow = {});

}  // namespace platform
