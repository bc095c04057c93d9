/*
 * Makes one pass over the catalog, line by line, gathering the current entry in a Reading. A
 * keyword line fills a field and points `continued` at it, so that later lines of bare quoted text
 * are appended there. An entry is not closed by its own last line but by the next msgid, msgctxt
 * or comment, or by the end of the content; Finish then keeps or drops it.
 */
#include "ops/texts/po_file.h"

namespace ruduvive::texts {
namespace {

// The text of one quoted string of a line: `line` starts at its opening quote.
std::string Unquoted(std::string_view line) {
  std::string text;
  for (std::size_t i = 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') break;
    // A backslash that ends the line escapes nothing and is kept as text; this also keeps
    // line[++i] below in range.
    if (c != '\\' || i + 1 == line.size()) {
      text += c;
      continue;
    }
    switch (char escaped = line[++i]) {
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case 'a': text += '\a'; break;
      case 'b': text += '\b'; break;
      case 'f': text += '\f'; break;
      case 'v': text += '\v'; break;
      default: text += escaped; break;  // \" \\ and the like stand for themselves
    }
  }
  return text;
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
    line.remove_suffix(1);
  }
  return line;
}

struct Reading {
  PoEntry entry;
  bool hasId = false;
  bool skipped = false;  // a context or a plural
  // Points into this same object's entry, so a Reading must not be copied or moved while it is
  // set. Null means that quoted lines are dropped.
  std::string* continued = nullptr;

  void Finish(std::vector<PoEntry>& entries) {
    if (hasId && !skipped && !entry.id.empty()) entries.push_back(std::move(entry));
    *this = Reading();
  }
};

}  // namespace

std::vector<PoEntry> ReadPoFile(std::string_view content) {
  std::vector<PoEntry> entries;
  Reading reading;
  bool nextIsFuzzy = false;
  while (!content.empty()) {
    std::size_t end = content.find('\n');
    std::string_view line = Trimmed(content.substr(0, end));
    // Without the npos case, npos + 1 would wrap to 0, a last line without a line feed would not
    // be removed, and the loop would not end.
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);

    if (line.empty()) continue;
    if (line.front() == '"') {
      if (reading.continued != nullptr) *reading.continued += Unquoted(line);
      continue;
    }
    if (line.front() == '#') {
      if (reading.hasId) reading.Finish(entries);
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) nextIsFuzzy = true;
      continue;
    }
    auto keyword = [&](std::string_view word) {
      // The blank required after the word keeps msgid from matching msgid_plural.
      return line.starts_with(word) && line.size() > word.size() &&
             (line[word.size()] == ' ' || line[word.size()] == '\t');
    };
    auto quoted = [&](std::string_view word) {
      std::string_view rest = Trimmed(line.substr(word.size()));
      return rest.empty() || rest.front() != '"' ? std::string() : Unquoted(rest);
    };
    if (keyword("msgctxt")) {
      if (reading.hasId) reading.Finish(entries);
      // Set after Finish, which would reset it. hasId is still false here, so the msgid that
      // follows does not clear it.
      reading.skipped = true;
      reading.continued = nullptr;
    } else if (keyword("msgid")) {
      if (reading.hasId) reading.Finish(entries);
      reading.hasId = true;
      reading.entry.fuzzy = nextIsFuzzy;
      nextIsFuzzy = false;
      reading.entry.id = quoted("msgid");
      reading.continued = &reading.entry.id;
    } else if (keyword("msgid_plural")) {
      reading.skipped = true;
      reading.continued = nullptr;
    } else if (keyword("msgstr")) {
      reading.entry.translation = quoted("msgstr");
      reading.continued = &reading.entry.translation;
    } else if (line.starts_with("msgstr[")) {
      reading.skipped = true;
      reading.continued = nullptr;
    }
  }
  reading.Finish(entries);
  return entries;
}

}  // namespace ruduvive::texts
