#pragma once
// The options the window program answers on the terminal before any window exists.

#include <optional>

namespace ruduvive::app {

// --help or --version as the only argument: prints the answer and gives the exit
// status. Anything else is left to the window and its toolkit: no value.
std::optional<int> AnswerInformationOption(int argc, char** argv);

// After the toolkit has taken its own options out of argv: any argument left is not one
// the window reads, which is a usage error (the reason and the help on standard error,
// status 2). No value when nothing is left.
std::optional<int> RefuseLeftoverArguments(int argc, char** argv);

}  // namespace ruduvive::app
