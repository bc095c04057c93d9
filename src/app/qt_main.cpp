// The desk's desktop window. --help and --version are answered on the terminal; the
// toolkit takes its own options, the window the rest (app/window_options.h), and an
// option neither reads is refused.
#include "app/window_options.h"
#include "ops/texts/text.h"
#include "platform/user_languages.h"
#include "ui/qt/filer_app.h"

namespace {

ruduvive::qt::DeskStart ReadDeskStart(const std::vector<std::string>& arguments) {
  const ruduvive::app::WindowArguments read = ruduvive::app::ReadWindowArguments(arguments);
  return {read.fromMenu, read.files, ruduvive::app::RefuseUnknownOptions(read)};
}

}  // namespace

int main(int argc, char** argv) {
  ruduvive::texts::UseLanguage(platform::UserLanguages());
  if (auto status = ruduvive::app::AnswerInformationOption(argc, argv)) return *status;
  if (auto status = ruduvive::app::RefuseWithoutGraphicalSession(argc, argv)) return *status;
  return ruduvive::qt::CFilerApp().InitInstance(argc, argv, ReadDeskStart);
}
