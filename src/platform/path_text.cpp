/*
 * Splits and joins paths purely as text and builds and recognises the names of the files that
 * stand beside a target. FolderPart and NamePart cut at the same offset, so the two joined give
 * the path back unchanged. CopyTemporaryWriter undoes CopyTemporaryFor, so their format must
 * change in both together.
 */
#include "platform/path_text.h"

#include <algorithm>
#include <string_view>

#include "platform/path_rules.h"

namespace platform {
namespace {

std::size_t NameStart(const std::string& path) {
  for (std::size_t i = path.size(); i-- > 0;) {
    if (IsPathSeparator(path[i])) return i + 1;
  }
  return 0;
}

}  // namespace

std::string FolderPart(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string NamePart(const std::string& path) { return path.substr(NameStart(path)); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (IsPathSeparator(folder.back())) return folder + name;
  return folder + kPathSeparator + name;
}

std::string TemporaryFor(const std::string& path) {
  return FolderPart(path) + "." + NamePart(path) + ".tmp";
}

namespace {

constexpr std::string_view kCopyTemporaryStart = ".kuvcopy.";
constexpr std::string_view kCopyTemporaryEnd = ".tmp";

bool AllDigits(std::string_view text) {
  // all_of holds for an empty range, so without this a name with nothing after its dash would
  // pass.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string CopyTemporaryFor(const std::string& path, const std::string& writer, int attempt) {
  return FolderPart(path) + std::string(kCopyTemporaryStart) + writer + "-" +
         std::to_string(attempt) + std::string(kCopyTemporaryEnd);
}

std::string CopyTemporaryWriter(const std::string& name) {
  std::string_view text(name);
  // The length comes first: for a name shorter than the end, the subtraction below would wrap
  // around and substr throw.
  if (text.size() <= kCopyTemporaryStart.size() + kCopyTemporaryEnd.size() ||
      text.substr(0, kCopyTemporaryStart.size()) != kCopyTemporaryStart ||
      text.substr(text.size() - kCopyTemporaryEnd.size()) != kCopyTemporaryEnd) {
    return {};
  }
  text = text.substr(kCopyTemporaryStart.size(),
                     text.size() - kCopyTemporaryStart.size() - kCopyTemporaryEnd.size());
  // The last dash, as a host name may hold its own: "my-host.u1000.1234-2" gives
  // "my-host.u1000.1234".
  const std::size_t dash = text.rfind('-');
  if (dash == std::string_view::npos || !AllDigits(text.substr(dash + 1))) return {};
  return std::string(text.substr(0, dash));
}

std::string NameComponentOf(std::string_view text, std::size_t length) {
  std::string component;
  for (char c : text.substr(0, length)) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-';
    // A dot becomes '_' too, which leaves the dots between a writer's parts unambiguous.
    component += kept ? c : '_';
  }
  return component;
}

bool IsCopyTemporaryName(const std::string& name) {
  // No dot closes this start, unlike kCopyTemporaryStart, so ".kuvcopy1234-1.tmp" matches too.
  constexpr std::string_view kStart = ".kuvcopy", kEnd = ".tmp";
  return name.size() > kStart.size() + kEnd.size() && name.compare(0, kStart.size(), kStart) == 0 &&
         name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

std::string ReplacedBackupFor(const std::string& path) { return path + "kuvold.bak"; }

}  // namespace platform
