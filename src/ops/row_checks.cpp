#include "ops/row_checks.h"

#include "platform/file_status.h"
#include "platform/path_rules.h"

namespace ruduvive::ops {

bool SameExistingFile(const std::string& a, const std::string& b) {
  return platform::SameFile(a, b);
}

bool NameOneWorkCopy(const std::string& a, const std::string& b, bool workFolderIgnoresCase) {
  return platform::SameFileName(a, b, workFolderIgnoresCase);
}

bool AnotherRowNamesTheWorkCopyOf(const IncludeList& rows, int row, bool workFolderIgnoresCase) {
  for (int other = 0; other < rows.Count(); ++other) {
    if (other != row && NameOneWorkCopy(rows.Entry(row).fileName, rows.Entry(other).fileName,
                                        workFolderIgnoresCase)) {
      return true;
    }
  }
  return false;
}

}  // namespace ruduvive::ops
