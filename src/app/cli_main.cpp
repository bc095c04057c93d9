// ruduvive-cli: the desk's commands from a terminal or a script.

#include "platform/os_call_seam.h"
#include "platform/terminal.h"
#include "ui/cli/cli.h"

int main(int argc, char** argv) {
  platform::seam::ArmKillFromEnvironment();
  platform::PrepareStandardStreams();
  return ruduvive::cli::RunCli(platform::CommandLineArguments(argc, argv));
}
