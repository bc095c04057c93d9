// ruduvive-cli: the desk's commands from a terminal or a script.

#include "platform/terminal.h"
#include "ui/cli/cli.h"

int main(int argc, char** argv) {
  platform::PrepareStandardStreams();
  return ruduvive::cli::RunCli(platform::CommandLineArguments(argc, argv));
}

#ifdef _WIN32
// Linked with -municode the Windows program starts here instead; the arguments are
// fetched from the process as UTF-16 either way.
int wmain(int, wchar_t**) {
  platform::PrepareStandardStreams();
  return ruduvive::cli::RunCli(platform::CommandLineArguments(0, nullptr));
}
#endif
