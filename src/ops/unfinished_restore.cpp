/*
 * Walks from the newest snapshot to a single rename through a chain of checks, and the first that
 * fails ends the work without a message. The helpers only read; the list of rows is never changed.
 */
#include "ops/unfinished_restore.h"

#include <optional>
#include <string>

#include "platform/file_identity.h"
#include "platform/file_status.h"
#include "platform/rename_probe.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "ops/texts/probe_leftover_texts.h"

namespace ruduvive {
namespace {

bool Listed(const IncludeList& rows, const std::string& sourcePath) {
  for (int row = 0; row < rows.Count(); ++row) {
    // Folder and name are joined with nothing between them, so a row matches only if its folder
    // ends in a separator; the comparison is exact, upper and lower case included.
    if (rows.Entry(row).sourceFolder + rows.Entry(row).fileName == sourcePath) return true;
  }
  return false;
}

bool SameVersion(const std::string& a, const std::string& b) {
  std::optional<platform::FileIdentity> first = platform::ReadFileIdentity(a);
  std::optional<platform::FileIdentity> second = platform::ReadFileIdentity(b);
  // An identity that cannot be read counts as a difference, so a failed read prevents the rename.
  return first && second && first->size == second->size &&
         first->modifiedNanoseconds == second->modifiedNanoseconds;
}

}  // namespace

void PutBackSourceOfKilledRestore(const IncludeList& rows, MessagePort& boxes) {
  const std::optional<SnapshotRecord> found = NewestSnapshot();
  if (!found) return;
  const SnapshotRecord& newest = *found;
  if (!newest.usable() || newest.kind != SnapshotKind::BeforeReturn) return;
  const std::string& source = newest.sourcePath;
  const std::string probePath = source + kProbeName;
  if (Listed(rows, source) || platform::NameExists(source) || !platform::IsPlainFile(probePath)) {
    return;
  }
  if (!SameVersion(probePath, newest.CopyPath())) return;
  // The notice follows only a rename that succeeded.
  if (platform::PutBackUnderOwnName(probePath, source)) {
    boxes.NoticeBox(texts::PutBackFromProbeName(newest.fileName, probePath));
  }
}

}  // namespace ruduvive
