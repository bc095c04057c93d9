#include "ops/snapshot_choices.h"

#include "ops/texts/restore_texts.h"

namespace ruduvive {

namespace text = texts::restore;

std::vector<SnapshotRecord> SnapshotsOf(const std::string& sourcePath) {
  std::vector<SnapshotRecord> found;
  for (SnapshotRecord& snapshot : ListSnapshots()) {
    if (!snapshot.sourcePath.empty() && snapshot.sourcePath == sourcePath) {
      found.push_back(std::move(snapshot));
    }
  }
  return found;
}

std::vector<SnapshotChoice> ChoicesOf(const std::vector<SnapshotRecord>& snapshots) {
  std::vector<SnapshotChoice> choices;
  for (const SnapshotRecord& snapshot : snapshots) {
    SnapshotChoice choice;
    choice.snapshot = snapshot.name;
    choice.time = snapshot.time;
    choice.usable = snapshot.usable();
    if (!choice.usable) {
      choice.kind = text::kUnusable;
    } else {
      choice.kind = snapshot.kind == SnapshotKind::BeforeReturn ? text::kBeforeReturn
                                                                : text::kBeforeDiscard;
      choice.size = SizeText(snapshot.size);
    }
    choices.push_back(std::move(choice));
  }
  return choices;
}

std::string SizeText(std::uint64_t bytes) {
  std::string digits = std::to_string(bytes);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped + std::string(text::kBytes);
}

}  // namespace ruduvive
