#include "ui/qt/dropped_local_files.h"

#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

#include "ui/qt/qt_text.h"

namespace ruduvive::qt {
namespace {

// A file URL may name the machine it lives on. Only this machine's files are local: a
// file of another host would otherwise read as a path of ours ("//host/dir/file").
bool IsOnThisMachine(const QUrl& url) {
  const QString host = url.host();
  return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::vector<std::string> DroppedLocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (QUrl url : data->urls()) {
    if (!url.isLocalFile() || !IsOnThisMachine(url)) continue;
    url.setHost(QString());
    const QString path = url.toLocalFile();
    if (!path.isEmpty()) paths.push_back(ToUtf8(path));
  }
  return paths;
}

}  // namespace ruduvive::qt
