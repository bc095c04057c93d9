#include "ops/unfinished_take_in.h"

#include <optional>

#include "platform/file_identity.h"
#include "platform/file_mode.h"
#include "platform/local_time.h"
#include "ops/file_holds.h"
#include "store/file_tool.h"
#include "store/holder_record.h"
#include "store/safe_name.h"
#include "ops/texts/holder_texts.h"
#include "ops/texts/probe_leftover_texts.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive {
namespace {

enum class Ending { kMarked, kLeftToUser, kNone };

// The take-in's last two steps, as it would have run them: the probe, then the mark.
Ending FinishTakeIn(const IncludeEntry& row, const RememberedRow& remembered, MessagePort& boxes) {
  const std::string source = row.sourceFolder + row.fileName;
  std::optional<platform::FileIdentity> found = platform::ReadFileIdentity(source);
  if (!found) return Ending::kNone;
  if (!platform::IsWritable(source)) {
    // Marked by another desk, whose record lies beside it: the take-in was killed before
    // its own record, and that desk took the file in meanwhile.
    const Hold hold = ReadOthersHold(source);
    if (hold.kind != Hold::Kind::kDesk) return Ending::kMarked;
    boxes.NoticeBox(texts::holder::LostToOtherDesk(row.fileName, HolderLines(hold)));
    return Ending::kNone;
  }
  if (*found != remembered.source) return Ending::kLeftToUser;
  const std::string probePath = source + kProbeName;
  switch (ProbeRename(source, probePath)) {
    case platform::ProbeResult::kFree:
      break;
    case platform::ProbeResult::kLeftUnderProbeName:
      boxes.ErrorBox(texts::LeftUnderProbeName(row.fileName, probePath));
      return Ending::kNone;
    case platform::ProbeResult::kInUse:
    case platform::ProbeResult::kCannotTell:  // nobody is here to be asked whether to go on
      return Ending::kLeftToUser;
  }
  // The record before the mark, as the take-in makes them.
  if (!WriteHolderRecord(source, ThisDesk(platform::ToLocalTime(platform::CurrentTime()))) &&
      !IsThisDesksRecord(ReadHold(source))) {
    return Ending::kLeftToUser;
  }
  if (!platform::SetReadOnly(source)) {
    RemoveOwnHolderRecord(source);
    return Ending::kLeftToUser;
  }
  boxes.NoticeBox(texts::TakeInFinished(row.fileName));
  return Ending::kMarked;
}

}  // namespace

std::vector<std::string> FinishUnfinishedTakeIns(const IncludeList& rows, const RowMemory& memory,
                                                 MessagePort& boxes) {
  std::vector<std::string> marked;
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeEntry& entry = rows.Entry(row);
    if (!IsSafeFileName(entry.fileName)) continue;
    const std::string source = entry.sourceFolder + entry.fileName;
    const RememberedRow* remembered = memory.Find(source);
    if (remembered == nullptr || remembered->state != RememberedRow::State::kTakingIn) continue;
    switch (FinishTakeIn(entry, *remembered, boxes)) {
      case Ending::kMarked:
        marked.push_back(source);
        break;
      case Ending::kLeftToUser:
        boxes.NoticeBox(texts::ListedButNotMarked(entry.fileName));
        break;
      case Ending::kNone:
        break;
    }
  }
  return marked;
}

}  // namespace ruduvive
