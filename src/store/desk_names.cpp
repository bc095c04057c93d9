/*
 * Compares a file name with each fixed name in turn and stops at the first match.
 */
#include "store/desk_names.h"

#include "platform/path_rules.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "store/work_area.h"

namespace ruduvive {

bool IsDeskOwnName(std::string_view fileName) {
  for (std::string_view own :
       {kProbeName, kDiscardProbeName, kBackupLogName, work_area::kBackupFolderName}) {
    // Case is ignored on every platform: "backuplog.TXT" matches too.
    if (platform::SameFileName(fileName, own, /*ignoreCase=*/true)) return true;
  }
  return false;
}

}  // namespace ruduvive
