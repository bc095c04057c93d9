#pragma once
// Every string inside the program is UTF-8; Qt's strings are converted only here.

#include <QString>

#include <string>
#include <string_view>

namespace ruduvive::qt {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace ruduvive::qt
