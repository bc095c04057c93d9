#include "app/window_options.h"

#include <iostream>
#include <string_view>

#include "ops/texts/window_option_texts.h"
#include "ruduvive_version.h"

namespace ruduvive::app {

namespace text = texts::window_options;

std::optional<int> AnswerInformationOption(int argc, char** argv) {
  if (argc != 2) return std::nullopt;
  std::string_view option = argv[1];
  if (option == "--help") {
    std::cout << text::kUsage;
    return 0;
  }
  if (option == "--version") {
    std::cout << text::kProgram << ' ' << RUDUVIVE_VERSION_TEXT << '\n';
    return 0;
  }
  return std::nullopt;
}

std::optional<int> RefuseLeftoverArguments(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  std::string_view argument = argv[1];
  const bool option = argument.size() > 1 && argument[0] == '-';
  std::cerr << text::kProgram << ": " << (option ? text::kUnknownOption : text::kUnexpectedArgument)
            << argument << '\n'
            << text::kUsage;
  return 2;
}

}  // namespace ruduvive::app
