// The desk's desktop window. Only --help and --version are read; the toolkit takes its
// own options, and anything else is refused.
#include "app/window_options.h"
#include "ui/qt/filer_app.h"

int main(int argc, char** argv) {
  if (auto status = ruduvive::app::AnswerInformationOption(argc, argv)) return *status;
  return ruduvive::qt::CFilerApp().InitInstance(argc, argv,
                                                &ruduvive::app::RefuseLeftoverArguments);
}
