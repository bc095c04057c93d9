#include "ops/copy_leftovers.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "store/file_tool.h"
#include "store/work_area.h"

namespace ruduvive {

void RemoveDeadCopies(const IncludeList& rows) {
  RemoveDeadCopiesOnce(work_area::WorkFolder());
  // Snapshot folders are never copied to again: a leftover there goes now or never.
  if (std::optional<std::vector<std::string>> snapshots =
          platform::ListFolder(work_area::BackupFolder())) {
    for (const std::string& snapshot : *snapshots) {
      RemoveDeadCopiesOnce(platform::JoinPath(work_area::BackupFolder(), snapshot) +
                           platform::kPathSeparator);
    }
  }
  for (int row = 0; row < rows.Count(); ++row) RemoveDeadCopiesOnce(rows.Entry(row).sourceFolder);
}

}  // namespace ruduvive
