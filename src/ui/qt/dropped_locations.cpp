#include "ui/qt/dropped_locations.h"

// GIO before Qt: its headers use "signals" as a name, which Qt defines as a keyword.
#include <gio/gio.h>

#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "ops/texts/dropped_location_texts.h"
#include "ui/qt/dropped_local_files.h"
#include "ui/qt/message_boxes.h"
#include "ui/qt/qt_text.h"

namespace ruduvive::qt {
namespace {

// The local path GIO knows for a location, such as GVfs's FUSE path of a mounted share.
// GIO without GVfs knows none for a non-file URL.
std::optional<std::string> LocalPathFromGio(const QUrl& url) {
  GFile* file = g_file_new_for_uri(url.toEncoded().constData());
  char* path = g_file_get_path(file);
  g_object_unref(file);
  if (path == nullptr) return std::nullopt;
  std::string local(path);
  g_free(path);
  return local;
}

// The location as the user reads it, without any password it may carry.
std::string Readable(const QUrl& url) {
  return ToUtf8(url.toDisplayString(QUrl::RemovePassword | QUrl::PreferLocalFile));
}

}  // namespace

bool CarriesLocations(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile() && url.isValid() && !url.scheme().isEmpty()) return true;
  }
  return !DroppedLocalFiles(data).empty();
}

DroppedLocations SortDroppedLocations(const QMimeData* data) {
  DroppedLocations dropped;
  if (data == nullptr || !data->hasUrls()) return dropped;
  // File URLs keep the view's own rules (only this machine's files count).
  dropped.paths = DroppedLocalFiles(data);
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() || !url.isValid() || url.scheme().isEmpty()) continue;
    if (std::optional<std::string> path = LocalPathFromGio(url)) {
      dropped.paths.push_back(*path);
    } else {
      dropped.refusals.push_back(texts::dropped_location::NoLocalPath(Readable(url)));
    }
  }
  return dropped;
}

void ShowRefusals(QWidget* owner, const std::vector<std::string>& refusals) {
  DesktopMessageBoxes boxes;
  boxes.SetOwner(owner != nullptr ? owner->window() : nullptr);
  for (const std::string& refusal : refusals) boxes.ErrorBox(refusal);
}

}  // namespace ruduvive::qt
