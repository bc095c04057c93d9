/*
 * Prints the state of chosen rows, either as text lines or as one JSON array. Each row's state is
 * read just before its output is written, then one of two formatters turns it into words or into
 * an object. Between rows the loop carries only whether one has been written yet.
 */
#include "ui/cli/status_report.h"

#include <string>

#include "ops/row_state.h"
#include "ops/texts/cli_texts.h"
#include "ui/cli/list_json.h"

namespace ruduvive::cli {
namespace {

namespace text = texts::cli;

// Joins the words of the conditions that hold, in this fixed order, with one blank between them.
// Where none holds the result is empty, and the row's line ends right after its tab.
std::string StateWords(const RowState& state) {
  std::string words;
  auto add = [&](bool holds, std::string_view word) {
    if (!holds) return;
    if (!words.empty()) words += ' ';
    words += word;
  };
  add(state.taken(), text::kStateTaken);
  add(state.workCopyEdited, text::kStateEdited);
  add(state.sourceGone, text::kStateSourceGone);
  add(state.sourceWritable, text::kStateSourceWritable);
  add(state.sourceChanged, text::kStateSourceChanged);
  add(!state.workCopyPresent, text::kStateWorkCopyMissing);
  return words;
}

const char* Json(bool value) { return value ? "true" : "false"; }

std::string StateAsJson(const IncludeEntry& entry, const RowState& state) {
  return "{\"name\": " + JsonString(entry.fileName) +
         ", \"sourcePath\": " + JsonString(entry.sourceFolder + entry.fileName) +
         ", \"taken\": " + Json(state.taken()) +
         ", \"workCopyEdited\": " + Json(state.workCopyEdited) +
         ", \"sourceGone\": " + Json(state.sourceGone) +
         ", \"sourceWritable\": " + Json(state.sourceWritable) +
         ", \"sourceChanged\": " + Json(state.sourceChanged) +
         ", \"workCopyMissing\": " + Json(!state.workCopyPresent) + "}";
}

}  // namespace

void PrintStatus(const IncludeList& rows, const std::vector<int>& which, const RowMemory& memory,
                 bool json, std::ostream& out) {
  if (json) out << '[';
  bool first = true;
  for (int row : which) {
    const IncludeEntry& entry = rows.Entry(row);
    const RowState state = ReadRowState(entry, memory);
    if (json) {
      // The separator goes in front of an object, so no comma trails the last one.
      out << (first ? "\n  " : ",\n  ") << StateAsJson(entry, state);
    } else {
      out << entry.fileName << '\t' << StateWords(state) << '\n';
    }
    first = false;
  }
  // With no rows the bracket closes at once, giving "[]".
  if (json) out << (first ? "]\n" : "\n]\n");
  out.flush();
}

}  // namespace ruduvive::cli
