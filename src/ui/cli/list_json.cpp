/*
 * Writes the rows of the list as a JSON array, joining each row with what the row memory and the
 * work folder know of it. PrintRowsAsJson passes every text through JsonString, which escapes it
 * piece by piece with the help of Utf8SequenceLength, so odd bytes in a file name cannot break the
 * output.
 */
#include "ui/cli/list_json.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/file_status.h"
#include "platform/file_system.h"
#include "store/time_texts.h"
#include "store/work_area.h"

namespace ruduvive::cli {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
size_t Utf8SequenceLength(std::string_view text) {
  // `text` must not be empty, since its first byte is read unchecked; the loop in JsonString sees
  // to that.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // The bounds test comes first, so a sequence cut off by the end of the text gives 0.
  auto continuation = [&](size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  while (!text.empty()) {
    size_t length = Utf8SequenceLength(text);
    unsigned char c = static_cast<unsigned char>(text[0]);
    if (length == 0) {
      json += "\\ufffd";
      length = 1;
    } else if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      json += escaped;
    } else {
      json.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return json + "\"";
}

void PrintRowsAsJson(const IncludeList& rows, const RowMemory& memory, std::ostream& out) {
  // One listing of the work folder finds the work copies that are there; a name it lacks
  // (under another spelling, or a folder that cannot be listed) is looked at on its own.
  std::unordered_set<std::string> workCopies;
  if (std::optional<std::vector<std::string>> listed =
          platform::ListFolder(work_area::WorkFolder())) {
    workCopies.insert(std::make_move_iterator(listed->begin()),
                      std::make_move_iterator(listed->end()));
  }
  out << '[';
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeEntry& entry = rows.Entry(row);
    const std::string sourcePath = entry.sourceFolder + entry.fileName;
    const bool workCopyPresent =
        workCopies.count(entry.fileName) != 0 ||
        platform::ReadFileStatus(work_area::WorkCopyPath(entry.fileName)).has_value();
    const RememberedRow* remembered = memory.Find(sourcePath);
    // A row without memory and a time of 0 both give null for takenIn. The pointer is read below
    // only when this holds.
    const bool timeKnown = remembered != nullptr && remembered->takenInAt != 0;
    // The comma goes before each row but the first, so none trails; an empty list prints as [].
    out << (row == 0 ? "\n" : ",\n") << "  {\"name\": " << JsonString(entry.fileName)
        << ", \"sourceFolder\": " << JsonString(entry.sourceFolder)
        << ", \"sourcePath\": " << JsonString(sourcePath)
        << ", \"modifiedText\": " << JsonString(entry.modifiedText)
        << ", \"takenIn\": "
        << (timeKnown ? JsonString(IsoLocalTimeText(remembered->takenInAt)) : "null")
        << ", \"workCopyPresent\": " << (workCopyPresent ? "true" : "false") << '}';
  }
  out << (rows.Count() == 0 ? "]\n" : "\n]\n");
  out.flush();
}

}  // namespace ruduvive::cli
