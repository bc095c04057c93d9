// Whether a folder ignores letter case, found out by asking the folder itself: only a
// probe is reliable, never a guess from the file system's type. Likewise whether it
// takes one name for another.

#include <algorithm>
#include <atomic>
#include <optional>

#include "platform/file_primitives.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"

namespace platform {
namespace {

bool HasAsciiLetter(const std::string& name) {
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// UTF-8 keeps ASCII letters as single bytes, so this touches nothing else.
std::string SwapAsciiCase(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return name;
}

// An existing entry with letters answers the question without writing anything: its
// case-swapped name is found although no such entry is listed only where case is
// ignored. Entries whose swapped twin is listed as well tell nothing.
std::optional<bool> AskExistingEntry(const std::string& folder) {
  std::vector<std::string> names = ListFolder(folder).value_or(std::vector<std::string>());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!HasAsciiLetter(name)) continue;
    std::string swapped = SwapAsciiCase(name);
    if (std::binary_search(names.begin(), names.end(), swapped)) continue;
    return NameExists(JoinPath(folder, swapped));
  }
  return std::nullopt;
}

// Without such an entry, a short-lived file of our own asks the same question.
std::optional<bool> AskProbeFile(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".ruduvive-case-probe-" + std::to_string(primitives::ProcessId()) + "-" +
                       std::to_string(counter++) + ".tmp";
    std::string path = JoinPath(folder, name);
    int error = 0;
    primitives::OpenFile file = primitives::CreateNew(path, error);
    if (!file.valid()) {
      if (NameExists(path)) continue;  // somebody's leftover: another name
      return std::nullopt;             // cannot write here
    }
    file.Close();
    bool ignores = NameExists(JoinPath(folder, SwapAsciiCase(name)));
    RemoveFile(path);
    return ignores;
  }
  return std::nullopt;
}

bool IsPlainAscii(const std::string& name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A name that is there answers with two look-ups: where its case-swapped twin is not
// found, the folder keeps case. Nothing when that cannot tell (no ASCII letter, the name
// missing, or the twin found: the folder ignores case or holds both spellings).
std::optional<bool> AskPresentName(const std::string& folder, const std::string& name) {
  if (!HasAsciiLetter(name) || !NameExists(JoinPath(folder, name))) return std::nullopt;
  if (NameExists(JoinPath(folder, SwapAsciiCase(name)))) return std::nullopt;
  return false;
}

}  // namespace

bool FoundUnderAnotherSpelling(const std::string& folder, const std::string& name) {
  if (!NameExists(JoinPath(folder, name))) return false;
  // A folder that keeps case finds a name of plain ASCII under no other spelling (only
  // letters beyond ASCII are ever normalised), so that no listing is needed for it.
  if (IsPlainAscii(name) && AskPresentName(folder, name) == std::optional<bool>(false)) {
    return false;
  }
  std::vector<std::string> names = ListFolder(folder).value_or(std::vector<std::string>());
  return std::find(names.begin(), names.end(), name) == names.end();
}

bool FolderIgnoresCase(const std::string& folder) {
  if (std::optional<bool> answer = AskExistingEntry(folder)) return *answer;
  if (std::optional<bool> answer = AskProbeFile(folder)) return *answer;
  return primitives::FoldersIgnoreCaseByDefault();
}

bool FolderIgnoresCase(const std::string& folder, const std::string& present) {
  if (std::optional<bool> answer = AskPresentName(folder, present)) return *answer;
  return FolderIgnoresCase(folder);
}

}  // namespace platform
