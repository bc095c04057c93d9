#include "app/window_options.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "ops/texts/window_option_texts.h"
#include "ruduvive_version.h"

namespace ruduvive::app {

namespace text = texts::window_options;

std::optional<int> AnswerInformationOption(int argc, char** argv) {
  // argc counts the program name too.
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

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The toolkit reads -platform and --platform, alone or with "=NAME".
bool ChoosesPlatform(std::string_view argument) {
  for (std::string_view option : {"-platform", "--platform"}) {
    if (argument == option) return true;
    if (argument.size() > option.size() && argument.substr(0, option.size()) == option &&
        argument[option.size()] == '=') {
      return true;
    }
  }
  return false;
}

// The file against the current folder, which a running desk that is handed the file does
// not share. "." steps are dropped; ".." steps are kept, as a link before one makes it
// lead elsewhere than a shorter path would.
std::string AbsoluteFile(const std::string& file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) return file;
  std::filesystem::path clean;
  for (const std::filesystem::path& step : absolute) {
    if (step != ".") clean /= step;
  }
  return clean.string();
}

}  // namespace

// Checked before the toolkit starts, which would otherwise abort with its own advice
// and a core dump.
std::optional<int> RefuseWithoutGraphicalSession(int argc, char** argv) {
  if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) {
    return std::nullopt;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--") break;
    if (ChoosesPlatform(argv[i])) return std::nullopt;
  }
  std::cerr << text::kNeedsGraphicalSession;
  return 255;
}

WindowArguments ReadWindowArguments(const std::vector<std::string>& arguments) {
  WindowArguments read;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!option) {
      read.files.push_back(AbsoluteFile(argument));
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--from-menu") {
      read.fromMenu = true;
    } else {
      read.unknownOptions.push_back(argument);
    }
  }
  return read;
}

std::optional<int> RefuseUnknownOptions(const WindowArguments& read) {
  if (read.unknownOptions.empty()) return std::nullopt;
  std::cerr << text::kProgram << ": " << text::kUnknownOption << read.unknownOptions.front()
            << '\n'
            << text::kUsage;
  return 2;
}

}  // namespace ruduvive::app
