#pragma once
// What a terminal front end needs of its process: its arguments and whether its
// standard streams are terminals.

#include <string>
#include <vector>

namespace platform {

// The program's arguments without its own name, in UTF-8. On Windows they are fetched
// again as UTF-16 (main's argv is in the ANSI code page there).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Makes standard output and standard error carry the program's UTF-8 text exactly as it
// is: on Windows a line feed stays a line feed (no carriage return is added), and a
// console is switched to UTF-8 until the program ends. Nothing to do on POSIX.
void PrepareStandardStreams();

// True when standard input is a terminal (someone can answer a question).
bool StandardInputIsTerminal();
// True when standard error is a terminal (a bell can be rung there).
bool StandardErrorIsTerminal();

}  // namespace platform
