// ruduvive-cli: the desk's commands from a terminal or a script.

#include "platform/os_call_seam.h"
#include "ops/texts/text.h"
#include "platform/terminal.h"
#include "platform/user_languages.h"
#include "ui/cli/cli.h"

int main(int argc, char** argv) {
  platform::seam::ArmKillFromEnvironment();
  ruduvive::texts::UseLanguage(platform::UserLanguages());
  platform::PrepareStandardStreams();
  return ruduvive::cli::RunCli(platform::CommandLineArguments(argc, argv));
}
