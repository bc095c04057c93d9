// What killed copies left: found by the names their temporaries carry.

#include <optional>
#include <string>
#include <vector>

#include "platform/file_copy.h"
#include "platform/file_primitives.h"
#include "platform/file_system.h"
#include "platform/path_text.h"

namespace platform {

void RemoveDeadCopyTemporaries(const std::string& folder) {
  std::optional<std::vector<std::string>> names = ListFolder(folder);
  if (!names) return;
  for (const std::string& name : *names) {
    const std::string writer = CopyTemporaryWriter(name);
    // The name is judged first, so the file itself is examined only when its writer has gone.
    if (writer.empty() || !primitives::WriterHasGoneFromThisMachine(writer)) continue;
    const std::string path = JoinPath(folder, name);
    // A copy killed late may already bear its source's read-only bits. The result is ignored, so
    // one stubborn file does not stop the rest.
    if (primitives::IsOwnLeftover(writer, path)) primitives::RemoveEvenIfReadOnly(path);
  }
}

}  // namespace platform
