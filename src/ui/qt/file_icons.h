#pragma once
// The list's small-icon list: the desktop theme's icon of each work copy's file type.

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QVector>

#include <functional>
#include <string>

#include "ops/ports.h"

namespace ruduvive::qt {

// Where the desktop names no icon theme, look in a common one before our own pictures.
void ChooseIconTheme();

// The icon for a file of this type: the MIME type's theme icon, then its generic icon,
// then one of our own file pictures.
QIcon IconForFile(const QString& path);

// The icon of a MIME type, as IconForFile finds it for a file of that type.
QIcon IconForType(const QString& mimeTypeName);

class FileIconList : public QObject, public IconPort {
  Q_OBJECT

 public:
  using QObject::QObject;

  void ResetImages(int expectedCount) override;
  bool AppendIconFor(const std::string& workCopyPath) override;
  bool AppendIconForListed(const std::string& workCopyPath) override;
  void AppendStandIn() override;
  // Sounds `tone`, which gives the desktop's bell and waits for the tone's length.
  void SignalMissingIcon(unsigned hertz, unsigned milliseconds) override { tone(hertz, milliseconds); }

  // The desktop's bell; tests put a recorder here.
  std::function<void(unsigned hertz, unsigned milliseconds)> tone = DesktopTone;
  static void DesktopTone(unsigned hertz, unsigned milliseconds);

  int Count() const { return static_cast<int>(images_.size()); }
  // The image at `index`; a null icon for an index with no image. A work copy's icon is
  // looked up when it is first asked for, so a long list costs only its shown rows.
  QIcon Image(int index) const;

  // The picture a row gets when its work copy has no icon.
  static QIcon StandIn();

  // How many changes the images have had: a view that has shown them all since a count
  // has nothing to redraw for an announcement that brings no later one.
  unsigned long long changes() const { return changes_; }

  // How many times the desktop's MIME type and the theme were asked; tests count them.
  int typeLookups() const { return typeLookups_; }
  int themeLookups() const { return themeLookups_; }

 signals:
  void imagesChanged();

 private:
  // What a work copy was judged to be, kept while it keeps its size and time.
  struct KnownFile {
    qint64 size;
    QDateTime modified;
    QString mimeType;
  };
  // An image: a work copy's path until its icon is first asked for, or the icon. The
  // path stays as the list gave it until then, so that a long load converts none.
  struct Image_ {
    std::string workCopy;
    QIcon icon;
  };
  QString TypeOf(const QFileInfo& file) const;
  QIcon IconOf(const QString& mimeType) const;
  // Tells the views once for a whole load, not once per row.
  void AnnounceChange();

  mutable QVector<Image_> images_;
  bool changeAnnounced_ = false;
  unsigned long long changes_ = 0;
  // A theme's icon is looked up once per kind of file, and a file's kind once for as long
  // as it does not change: a reload of many rows asks the desktop nothing new.
  mutable QHash<QString, KnownFile> knownFiles_;
  mutable QHash<QString, QIcon> iconsByType_;
  mutable int typeLookups_ = 0;
  mutable int themeLookups_ = 0;
};

}  // namespace ruduvive::qt
