#pragma once
// The file URLs of a drop that name files of this machine.

#include <string>
#include <vector>

class QMimeData;

namespace ruduvive::qt {

// The local files among the dropped URLs, in their order, as UTF-8 paths.
std::vector<std::string> DroppedLocalFiles(const QMimeData* data);

}  // namespace ruduvive::qt
