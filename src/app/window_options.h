#pragma once
// The options the window program answers on the terminal before any window exists.

#include <optional>

namespace ruduvive::app {

// --help or --version as the only argument: prints the answer and gives the exit
// status. Anything else is left to the window and its toolkit: no value.
std::optional<int> AnswerInformationOption(int argc, char** argv);

}  // namespace ruduvive::app
