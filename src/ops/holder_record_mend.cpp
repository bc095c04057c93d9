#include "ops/holder_record_mend.h"

#include <set>
#include <string>

#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/local_time.h"
#include "store/holder_record.h"
#include "store/safe_name.h"

namespace ruduvive {

void MendHolderRecords(const IncludeList& rows, const RowMemory& memory) {
  std::set<std::string> listed;
  const platform::LocalTime now = platform::ToLocalTime(platform::CurrentTime());
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeEntry& entry = rows.Entry(row);
    if (!IsSafeFileName(entry.fileName)) continue;
    const std::string source = entry.sourceFolder + entry.fileName;
    listed.insert(source);
    // A marked source without a record: its take-in was killed between the two, or an
    // older desk took it in.
    if (!platform::IsPlainFile(source) || platform::IsWritable(source)) continue;
    if (platform::NameExists(HolderRecordPath(source))) continue;
    WriteHolderRecord(source, ThisDesk(now));
  }
  for (const std::string& source : memory.Sources()) {
    if (listed.count(source) == 0) RemoveOwnHolderRecord(source);
  }
}

}  // namespace ruduvive
