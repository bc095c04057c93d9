#include "ui/qt/file_icons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStandardPaths>
#include <QThread>

#include "ui/qt/qt_text.h"

namespace ruduvive::qt {
namespace {

bool ThemeInstalled(const QString& name) {
  for (const QString& folder : QIcon::themeSearchPaths()) {
    if (QFileInfo::exists(QDir(folder).filePath(name + "/index.theme"))) return true;
  }
  return false;
}

QIcon OwnFilePicture(const QString& genericIconName) {
  if (genericIconName == QLatin1String("text-x-generic"))
    return QIcon(QStringLiteral(":/pictures/file-text.png"));
  if (genericIconName == QLatin1String("image-x-generic"))
    return QIcon(QStringLiteral(":/pictures/file-image.png"));
  return QIcon(QStringLiteral(":/pictures/file-plain.png"));
}

}  // namespace

void ChooseIconTheme() {
  // Without a desktop session Qt knows no theme and would find only hicolor, which has
  // no file-type icons.
  const QString current = QIcon::themeName();
  if (!current.isEmpty() && current != QLatin1String("hicolor")) return;
  for (const QString& candidate : {QStringLiteral("Adwaita"), QStringLiteral("breeze"),
                                   QStringLiteral("oxygen"), QStringLiteral("gnome")}) {
    if (ThemeInstalled(candidate)) {
      QIcon::setThemeName(candidate);
      return;
    }
  }
}

QIcon IconForFile(const QString& path) {
  static const QMimeDatabase mimeTypes;
  return IconForType(mimeTypes.mimeTypeForFile(path).name());
}

namespace {

QIcon LookUpIconForType(const QString& mimeTypeName) {
  static const QMimeDatabase mimeTypes;
  const QMimeType type = mimeTypes.mimeTypeForName(mimeTypeName);
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
  if (icon.isNull()) icon = OwnFilePicture(type.genericIconName());
  return icon;
}

}  // namespace

// A theme that lacks a type answers only after searching every folder it has, for every
// size: each type is looked up once.
QIcon IconForType(const QString& mimeTypeName) {
  static QHash<QString, QIcon> known;
  auto found = known.constFind(mimeTypeName);
  if (found != known.constEnd()) return *found;
  QIcon icon = LookUpIconForType(mimeTypeName);
  known.insert(mimeTypeName, icon);
  return icon;
}

QIcon FileIconList::StandIn() {
  static const QIcon standIn(QStringLiteral(":/pictures/stand-in.png"));
  return standIn;
}

// Judged by name and content, as a file manager judges it.
QString FileIconList::TypeOf(const QFileInfo& file) const {
  const QString path = file.filePath();
  auto known = knownFiles_.constFind(path);
  if (known != knownFiles_.constEnd() && known->size == file.size() &&
      known->modified == file.lastModified()) {
    return known->mimeType;
  }
  static const QMimeDatabase mimeTypes;
  ++typeLookups_;
  QString type = mimeTypes.mimeTypeForFile(file).name();
  knownFiles_.insert(path, KnownFile{file.size(), file.lastModified(), type});
  return type;
}

QIcon FileIconList::IconOf(const QString& mimeType) const {
  auto known = iconsByType_.constFind(mimeType);
  if (known != iconsByType_.constEnd()) return *known;
  ++themeLookups_;
  QIcon icon = IconForType(mimeType);
  iconsByType_.insert(mimeType, icon);
  return icon;
}

void FileIconList::AnnounceChange() {
  ++changes_;
  if (changeAnnounced_) return;
  changeAnnounced_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        changeAnnounced_ = false;
        emit imagesChanged();
      },
      Qt::QueuedConnection);
}

void FileIconList::ResetImages(int expectedCount) {
  images_.clear();
  images_.reserve(expectedCount);
  AnnounceChange();
}

bool FileIconList::AppendIconFor(const std::string& workCopyPath) {
  const QString path = ToQString(workCopyPath);
  // A missing work copy has no icon: the list control then sounds the tone and asks for
  // the stand-in.
  if (!QFileInfo::exists(path)) {
    knownFiles_.remove(path);
    return false;
  }
  images_.push_back(Image_{workCopyPath, QIcon()});
  AnnounceChange();
  return true;
}

// The icon itself is judged when the row is first drawn.
bool FileIconList::AppendIconForListed(const std::string& workCopyPath) {
  images_.push_back(Image_{workCopyPath, QIcon()});
  AnnounceChange();
  return true;
}

// The bell has no pitch or length of its own: the load waits for the tone's length, as it
// would for a real tone.
void FileIconList::DesktopTone(unsigned /*hertz*/, unsigned milliseconds) {
  QApplication::beep();
  QThread::msleep(milliseconds);
}

void FileIconList::AppendStandIn() {
  images_.push_back(Image_{std::string(), StandIn()});
  AnnounceChange();
}

// A work copy that has gone since the load keeps the icon of the type it had, or gets
// the stand-in if it was never judged.
QIcon FileIconList::Image(int index) const {
  if (index < 0 || index >= images_.size()) return QIcon();
  Image_& image = images_[index];
  if (image.icon.isNull()) {
    const QString path = ToQString(image.workCopy);
    const QFileInfo file(path);
    auto known = knownFiles_.constFind(path);
    if (file.exists()) {
      image.icon = IconOf(TypeOf(file));
    } else if (known != knownFiles_.constEnd()) {
      image.icon = IconOf(known->mimeType);
    } else {
      image.icon = StandIn();
    }
  }
  return image.icon;
}

}  // namespace ruduvive::qt
