#include "ops/row_state.h"

#include <optional>

#include "platform/file_identity.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/local_time.h"
#include "store/time_texts.h"
#include "store/work_area.h"

namespace ruduvive {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// Whether the file at `path` still is what the row took in. The source keeps its exact
// time; a copy may have kept only the whole seconds of it (`toTheSecond`).
bool IsAsTakenIn(const std::string& path, const IncludeEntry& row,
                 const RememberedRow* remembered, bool toTheSecond) {
  if (remembered != nullptr) {
    std::optional<platform::FileIdentity> now = platform::ReadFileIdentity(path);
    if (!now || now->size != remembered->source.size) return false;
    const std::int64_t then = remembered->source.modifiedNanoseconds;
    return toTheSecond ? now->modifiedNanoseconds / kNanosecondsPerSecond ==
                             then / kNanosecondsPerSecond
                       : now->modifiedNanoseconds == then;
  }
  std::optional<platform::FileStatus> now = platform::ReadFileStatus(path);
  return now && ModifiedText(platform::ToLocalTime(now->modified)) == row.modifiedText;
}

}  // namespace

RowState ReadRowState(const IncludeEntry& row, const RowMemory& memory) {
  const std::string source = row.sourceFolder + row.fileName;
  const std::string workCopy = work_area::WorkCopyPath(row.fileName);
  const RememberedRow* remembered = memory.Find(source);
  RowState state;
  state.workCopyPresent = platform::ReadFileStatus(workCopy).has_value();
  state.workCopyEdited = state.workCopyPresent && !IsAsTakenIn(workCopy, row, remembered, true);
  state.sourceGone = !platform::NameExists(source);
  state.sourceWritable = !state.sourceGone && platform::IsWritable(source);
  state.sourceChanged = !state.sourceGone && !IsAsTakenIn(source, row, remembered, false);
  return state;
}

}  // namespace ruduvive
