// The manuals, the help and the bash completion name exactly the commands and options
// that the programs accept.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ops/texts/cli_texts.h"
#include "ui/cli/cli_arguments.h"
#include "ui/cli/exit_status.h"

namespace ruduvive::testing {
namespace {

using Names = std::set<std::string>;

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// A roff line as text: no request, no font changes, "\-" as "-".
std::string PlainText(std::string line) {
  if (!line.empty() && line[0] == '.') {
    size_t space = line.find(' ');
    line.erase(0, space == std::string::npos ? line.size() : space + 1);
  }
  std::string text;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      if (line[i + 1] == '-') text += '-';
      if (line[i + 1] == 'f') ++i;  // the font letter after \f
      ++i;
    } else if (line[i] != '"') {
      text += line[i];
    }
  }
  return text;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    while (!word.empty() && word.back() == ',') word.pop_back();
    // An option with an optional value, "--wait[=SECONDS]", is the option "--wait".
    if (word.rfind("--", 0) == 0 && word.find('[') != std::string::npos) {
      word.erase(word.find('['));
    }
    words.push_back(word);
  }
  return words;
}

// The tags of the .TP items in section `section`: its commands' names or statuses, or for OPTIONS
// every option word of each tag ("-h, --help" gives both).
Names ManualItems(const std::string& manual, const std::string& section) {
  Names names;
  std::vector<std::string> lines = Lines(manual);
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(".SH", 0) == 0) inSection = PlainText(lines[i]) == section;
    if (!inSection || lines[i] != ".TP" || i + 1 == lines.size()) continue;
    std::vector<std::string> tag = Words(PlainText(lines[i + 1]));
    if ((section == "COMMANDS" || section == "EXIT STATUS") && !tag.empty()) {
      names.insert(tag.front());
    }
    for (const std::string& word : tag) {
      if (section == "OPTIONS" && word[0] == '-') names.insert(word);
    }
  }
  return names;
}

template <typename List>
Names AsNames(const List& list) {
  return Names(list.begin(), list.end());
}

// The words of `variable="..."` in the completion script.
Names CompletionWords(const std::string& variable) {
  for (const std::string& line : Lines(RUDUVIVE_COMPLETION)) {
    std::string start = variable + "=\"";
    if (line.rfind(start, 0) != 0) continue;
    std::vector<std::string> words =
        Words(line.substr(start.size(), line.rfind('"') - start.size()));
    return AsNames(words);
  }
  ADD_FAILURE() << "no " << variable << " in " << RUDUVIVE_COMPLETION;
  return {};
}

// The options a help text describes: the leading option words of its indented lines,
// "  -h, --help   show ..." giving both; "--" itself is not an option.
Names HelpOptions(const std::string& help) {
  Names options;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  -", 0) != 0) continue;
    for (const std::string& word : Words(line)) {
      if (word[0] != '-') break;
      if (word != "--") options.insert(word);
    }
  }
  return options;
}

TEST(CliManualTest, ListsTheCommandsAndOptionsTheParserAccepts) {
  EXPECT_EQ(ManualItems(RUDUVIVE_CLI_MANUAL, "COMMANDS"), AsNames(cli::CommandNames()));
  EXPECT_EQ(ManualItems(RUDUVIVE_CLI_MANUAL, "OPTIONS"), AsNames(cli::OptionNames()));
}

// The statuses of a help's table of exit statuses: its lines that begin with two blanks
// and a number (no other line of the help does, in any language).
Names HelpStatuses(std::string_view help) {
  Names statuses;
  std::istringstream in{std::string(help)};
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> words = Words(line);
    if (line.rfind("  ", 0) == 0 && !words.empty() &&
        words[0].find_first_not_of("0123456789") == std::string::npos) {
      statuses.insert(words[0]);
    }
  }
  return statuses;
}

// The help in English, as the manuals are written, and in the language the tests speak.
std::vector<std::string_view> HelpInEachLanguage() {
  return {texts::cli::kUsage.English(), texts::cli::kUsage};
}

// The exit statuses that the manual's and the help's tables give are every status there is.
TEST(CliManualTest, TablesOfExitStatusesHoldEveryStatus) {
  Names statuses;
  for (cli::ExitStatus status : cli::kEveryExitStatus) {
    statuses.insert(std::to_string(cli::ExitCode(status)));
  }
  EXPECT_EQ(ManualItems(RUDUVIVE_CLI_MANUAL, "EXIT STATUS"), statuses);
  for (std::string_view help : HelpInEachLanguage()) {
    EXPECT_EQ(HelpStatuses(help), statuses) << help;
  }
}

TEST(CliManualTest, HelpAndCompletionOfferWhatTheParserAccepts) {
  Names options = AsNames(cli::OptionNames());
  for (std::string_view help : HelpInEachLanguage()) {
    EXPECT_EQ(HelpOptions(std::string(help)), options) << help;
    for (const auto& command : cli::CommandNames()) {
      EXPECT_NE(help.find("\n  " + std::string(command) + " "), std::string::npos) << command;
    }
  }
  EXPECT_EQ(CompletionWords("_ruduvive_cli_commands"), AsNames(cli::CommandNames()));
  options.insert("--");
  EXPECT_EQ(CompletionWords("_ruduvive_cli_options"), options);
}

#ifdef RUDUVIVE_WINDOW_PATH
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[512];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

// The window reads no option but these two; it answers them without a display.
TEST(WindowManualTest, ListsTheOptionsTheWindowAnswers) {
  std::string window = std::string(RUDUVIVE_WINDOW_PATH) + " ";
  Names answered = HelpOptions(Output(window + "--help 2>&1 </dev/null"));
  EXPECT_EQ(ManualItems(RUDUVIVE_WINDOW_MANUAL, "OPTIONS"), answered);
  EXPECT_EQ(Output("env -u DISPLAY -u WAYLAND_DISPLAY " + window + "--version"),
            "ruduvive " RUDUVIVE_VERSION "\n");
}

// An option that neither the toolkit nor the window reads is refused with the help,
// before any window, working area or menu folder exists, also beside --from-menu and
// files; the toolkit's own options are not.
TEST(WindowOptionsTest, AnOptionLeftByTheToolkitIsAUsageError) {
  for (const char* arguments : {"--bogus", "--from-menu --bogus", "some.txt --bogus other.txt",
                                "--from-menu some.txt -x"}) {
    SCOPED_TRACE(arguments);
    const std::string command =
        "here=$(mktemp -d) runtime=$(mktemp -d) home=$(mktemp -d) && cd \"$here\" && "
        "XDG_RUNTIME_DIR=\"$runtime\" HOME=\"$home\" env -u DISPLAY -u WAYLAND_DISPLAY " +
        std::string(RUDUVIVE_WINDOW_PATH) + " -platform offscreen " + arguments +
        " 2>&1 </dev/null; echo \"status $?\"; find \"$here\" \"$home\" -mindepth 1; "
        "cd / && rm -rf \"$here\" \"$runtime\" \"$home\"";
    const std::string output = Output(command);
    const std::string refused = std::string(arguments).find("-x") != std::string::npos ? "-x" : "--bogus";
    EXPECT_EQ(output.rfind("ruduvive: 不明なオプションです: " + refused + "\n使い方: ruduvive ", 0), 0u)
        << output;
    EXPECT_NE(output.find("\nstatus 2\n"), std::string::npos) << output;
    EXPECT_TRUE(output.size() >= 9 && output.substr(output.size() - 9) == "status 2\n")
        << "a folder is not empty: " << output;
  }
}
#endif

}  // namespace
}  // namespace ruduvive::testing
