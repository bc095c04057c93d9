/*
 * Filters the snapshots that the store lists and writes them to the given stream, as tab-separated
 * lines or as one JSON array. PrintBackups chooses the records and frames the array, while a
 * printer for each format writes one record at a time. Both printers take their kind and fault
 * words from the same two functions, so the formats cannot drift apart.
 */
#include "ui/cli/backup_listing.h"

#include <string_view>
#include <vector>

#include "platform/path_text.h"
#include "store/backup_snapshot.h"
#include "ui/cli/list_json.h"

namespace ruduvive::cli {
namespace {

std::string_view KindWord(SnapshotKind kind) {
  return kind == SnapshotKind::BeforeReturn ? "before-return" : "before-discard";
}

std::string_view FaultWord(SnapshotFault fault) {
  switch (fault) {
    case SnapshotFault::kNotAFolder: return "not a folder";
    case SnapshotFault::kLogUnreadable: return "log missing or unreadable";
    case SnapshotFault::kLogGarbled: return "log not written by the desk";
    case SnapshotFault::kUnsafeName: return "log names a file outside the folder";
    case SnapshotFault::kCopyMissing: return "copy missing or not a plain file";
    // Both callers ask for a word only once usable() is false.
    case SnapshotFault::kNone: break;
  }
  return "";
}

void PrintLine(const SnapshotRecord& s, std::ostream& out) {
  out << s.name << '\t';
  if (!s.usable()) {
    out << "unusable\t" << FaultWord(s.fault) << '\n';
    return;
  }
  out << KindWord(s.kind) << '\t' << s.fileName << '\t' << platform::FolderPart(s.sourcePath)
      << '\t' << s.size << '\n';
}

void PrintJson(const SnapshotRecord& s, std::ostream& out) {
  out << "  {\"snapshot\": " << JsonString(s.name)
      << ", \"usable\": " << (s.usable() ? "true" : "false");
  if (!s.usable()) {
    out << ", \"fault\": " << JsonString(FaultWord(s.fault)) << '}';
    return;
  }
  // The snapshot's time appears in this format alone; the plain line leaves it out.
  out << ", \"kind\": " << JsonString(KindWord(s.kind)) << ", \"time\": " << JsonString(s.time)
      << ", \"name\": " << JsonString(s.fileName)
      << ", \"sourceFolder\": " << JsonString(platform::FolderPart(s.sourcePath))
      << ", \"size\": " << s.size << '}';
}

}  // namespace

void PrintBackups(const std::optional<std::string>& fileName, bool json, std::ostream& out) {
  std::vector<SnapshotRecord> shown;
  for (SnapshotRecord& snapshot : ListSnapshots()) {
    // The name must match exactly; without one, unusable snapshots pass too.
    if (!fileName || snapshot.fileName == *fileName) shown.push_back(std::move(snapshot));
  }
  if (json) out << '[';
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (json) {
      // The separator goes before each object, so no comma trails the last: two records give "[",
      // newline, first, comma, newline, second.
      out << (i == 0 ? "\n" : ",\n");
      PrintJson(shown[i], out);
    } else {
      PrintLine(shown[i], out);
    }
  }
  // An empty result closes at once as "[]", still a valid array.
  if (json) out << (shown.empty() ? "]\n" : "\n]\n");
  out.flush();
}

}  // namespace ruduvive::cli
