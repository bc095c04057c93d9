// The main of the window tests: a QApplication on the offscreen platform for every test.

#include <gtest/gtest.h>

#include <QApplication>

#include "ui/qt/dialog_units.h"
#include "support/test_language.h"
#include "ui/qt/file_icons.h"

// A fatal stop ends the process through exit() while the application still stands, so
// fontconfig's caches are never freed; LeakSanitizer would count them as our leaks and
// change the exit status the death test checks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef RUDUVIVE_TEST_SCALE_FACTOR
  qputenv("QT_SCALE_FACTOR", RUDUVIVE_TEST_SCALE_FACTOR);
#endif
  ruduvive::testing::SpeakJapanese();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
  QApplication app(argc, argv);
  QApplication::setFont(ruduvive::qt::DialogFont());
  ruduvive::qt::ChooseIconTheme();
  return RUN_ALL_TESTS();
}
