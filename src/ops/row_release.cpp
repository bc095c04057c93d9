#include "ops/row_release.h"

#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "store/holder_record.h"
#include "store/work_area.h"
#include "ops/texts/row_release_texts.h"

namespace ruduvive {

namespace text = texts::row_release;

bool WorkCopyGone(const IncludeEntry& row) {
  return !platform::ReadFileStatus(work_area::WorkCopyPath(row.fileName));
}

bool ConfirmAndReleaseRow(MessagePort& boxes, const IncludeEntry& row, CommandOutcome* outcome) {
  *outcome = CommandOutcome::kRefused;
  if (!boxes.ConfirmWarning(text::ConfirmRelease(row.fileName))) {
    *outcome = CommandOutcome::kDeclined;
    return false;
  }
  const std::string source = row.sourceFolder + row.fileName;
  // A source that has gone has no mark to take off; the row goes all the same. The write
  // bits the take-in removed went with the work copy, so the usual rule gives them back.
  if (platform::ReadFileStatus(source) && !platform::SetWritable(source)) {
    boxes.ErrorBox(text::MarkFailed(row.fileName));
    return false;
  }
  RemoveOwnHolderRecord(source);
  return true;
}

}  // namespace ruduvive
