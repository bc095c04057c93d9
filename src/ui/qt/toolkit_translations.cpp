/*
 * Loads Qt's own translation file for the default locale; the application object must already
 * exist.
 */
#include "ui/qt/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ruduvive::qt {

bool InstallToolkitTranslations() {
  // The application owns the translator as its parent, since installing it does not transfer
  // ownership.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace ruduvive::qt
