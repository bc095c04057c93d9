#include "ops/holder_record_mend.h"

#include <string>
#include <unordered_set>

#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/local_time.h"
#include "platform/path_text.h"
#include "store/holder_record.h"
#include "store/safe_name.h"

namespace ruduvive {

void MendHolderRecords(const IncludeList& rows, const RowMemory& memory, FolderListings& folders) {
  std::unordered_set<std::string> listed;
  listed.reserve(static_cast<std::size_t>(rows.Count()));
  const platform::LocalTime now = platform::ToLocalTime(platform::CurrentTime());
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeEntry& entry = rows.Entry(row);
    if (!IsSafeFileName(entry.fileName)) continue;
    const std::string source = entry.sourceFolder + entry.fileName;
    // A record the folder's listing holds needs no look at its source.
    const std::string record = HolderRecordPath(source);
    const bool recordListed = folders.Listed(entry.sourceFolder, platform::NamePart(record));
    listed.insert(source);
    if (recordListed) continue;
    // A marked source without a record: its take-in was killed between the two, or an
    // older desk took it in.
    if (!platform::IsPlainFile(source) || platform::IsWritable(source)) continue;
    if (platform::NameExists(record)) continue;
    WriteHolderRecord(source, ThisDesk(now));
  }
  for (const std::string& source : memory.Sources()) {
    if (listed.count(source) == 0) RemoveOwnHolderRecord(source);
  }
}

}  // namespace ruduvive
