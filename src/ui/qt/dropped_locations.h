#pragma once
// Dropped URLs as the desk can take them in. File managers that browse shares through
// GVfs hand over smb:// (or sftp://, ...) URLs; where GVfs gives such a location a local
// path (its FUSE mount), GIO tells it and the file is taken in through that path. A
// location without one is refused with a message that names it.

#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace ruduvive::qt {

struct DroppedLocations {
  std::vector<std::string> paths;     // UTF-8: the local files first, then the others
  std::vector<std::string> refusals;  // one message per location without a local path
};

// Whether the drag carries anything the drop would take in or refuse.
bool CarriesLocations(const QMimeData* data);

DroppedLocations SortDroppedLocations(const QMimeData* data);

// Shows each refusal as the desk's error box, owned by `owner`'s window.
void ShowRefusals(QWidget* owner, const std::vector<std::string>& refusals);

}  // namespace ruduvive::qt
