#include "ui/qt/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ops/texts/text.h"

namespace ruduvive::qt {

bool InstallToolkitTranslations() {
  // The desk's language, not the desktop's locale: the toolkit's own texts must not speak
  // another language than the desk's around them.
  const std::string_view language = texts::CurrentLanguage();
  if (language == "en") return true;  // the toolkit's own language
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QLocale locale(QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size())));
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace ruduvive::qt
