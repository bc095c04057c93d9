#include "ops/probe_leftovers.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/file_status.h"
#include "platform/local_time.h"
#include "platform/rename_probe.h"
#include "store/file_tool.h"
#include "store/safe_name.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/probe_leftover_texts.h"

namespace ruduvive::ops {
namespace {

bool Missing(const std::string& path) { return !platform::ReadFileStatus(path); }

// Whether the file under the folder's shared probe name is this row's source, as far as
// the desk can tell: taken in, it carries the mark and the row's modification time.
bool LooksLikeSourceOf(const IncludeEntry& row, const std::string& probePath) {
  std::optional<platform::FileStatus> status = platform::ReadFileStatus(probePath);
  return status && (status->attributes & platform::kAttrReadOnly) != 0 &&
         ModifiedText(platform::ToLocalTime(status->modified)) == row.modifiedText;
}

class Leftovers {
 public:
  Leftovers(const IncludeList& rows, MessagePort& boxes) : boxes_(boxes) {
    for (int row = 0; row < rows.Count(); ++row) {
      const IncludeEntry& entry = rows.Entry(row);
      if (IsSafeFileName(entry.fileName)) rows_.push_back(entry);
    }
  }

  void PutBack() {
    for (const IncludeEntry& row : rows_) {
      PutBackSource(row);
      PutBackWorkCopy(row);
    }
  }

 private:
  void PutBackSource(const IncludeEntry& row) {
    const std::string source = row.sourceFolder + row.fileName;
    if (!Missing(source)) return;
    if (TryPutBack(row, source + kProbeName, source)) return;
    const std::string shared = row.sourceFolder + kProbeName;
    if (CountMissing([&](const IncludeEntry& other) {
          return other.sourceFolder == row.sourceFolder &&
                 Missing(other.sourceFolder + other.fileName);
        }) == 1 &&
        LooksLikeSourceOf(row, shared)) {
      TryPutBack(row, shared, source);
    }
  }

  void PutBackWorkCopy(const IncludeEntry& row) {
    const std::string workCopy = work_area::WorkCopyPath(row.fileName);
    if (!Missing(workCopy)) return;
    if (CountMissing([](const IncludeEntry& other) {
          return Missing(work_area::WorkCopyPath(other.fileName));
        }) != 1) {
      return;
    }
    for (const char* probeName : {kProbeName, kDiscardProbeName}) {
      if (TryPutBack(row, work_area::WorkFolder() + probeName, workCopy)) return;
    }
  }

  template <typename Predicate>
  int CountMissing(Predicate missing) const {
    int count = 0;
    for (const IncludeEntry& other : rows_) count += missing(other) ? 1 : 0;
    return count;
  }

  bool TryPutBack(const IncludeEntry& row, const std::string& probePath,
                  const std::string& path) {
    if (!platform::PutBackUnderOwnName(probePath, path)) return false;
    boxes_.NoticeBox(messages::PutBackFromProbeName(row.fileName, probePath));
    return true;
  }

  std::vector<IncludeEntry> rows_;
  MessagePort& boxes_;
};

}  // namespace

void PutBackProbeLeftovers(const IncludeList& rows, MessagePort& boxes) {
  Leftovers(rows, boxes).PutBack();
}

}  // namespace ruduvive::ops
