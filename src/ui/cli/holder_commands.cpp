#include "ui/cli/holder_commands.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ops/break_hold.h"
#include "ops/file_holds.h"
#include "platform/file_status.h"
#include "platform/folder_watch.h"
#include "platform/interrupt.h"
#include "platform/local_time.h"
#include "platform/path_text.h"
#include "platform/terminal.h"
#include "store/include_file.h"
#include "store/time_texts.h"
#include "ui/cli/list_json.h"
#include "ui/cli/terminal_ports.h"
#include "ops/texts/cli_texts.h"
#include "ops/texts/holder_texts.h"

namespace ruduvive::cli {
namespace {

namespace text = texts::holder;

int StatusOf(FileHold::State state) {
  switch (state) {
    case FileHold::State::kFree: return kExitAllFree;
    case FileHold::State::kNotThere: return kExitNotThere;
    default: return kExitHeld;
  }
}

const char* StateWord(FileHold::State state) {
  switch (state) {
    case FileHold::State::kFree: return "free";
    case FileHold::State::kTakenByDesk: return "taken";
    case FileHold::State::kOpenInOfficeProgram: return "open-in-office-program";
    case FileHold::State::kReadOnlyWithoutRecord: return "read-only-without-record";
    case FileHold::State::kNotThere: return "not-there";
  }
  return "free";
}

// As the record has it: the local time of the holder's machine.
std::string SinceText(const FileHold& found) { return found.hold.record.since; }

}  // namespace

std::string WhoLine(const FileHold& found) {
  const HolderRecord& r = found.hold.record;
  switch (found.state) {
    case FileHold::State::kFree: return text::WhoFree(found.path);
    case FileHold::State::kTakenByDesk:
      return text::WhoTaken(found.path, r.name, r.login, r.host, found.folder, SinceText(found));
    case FileHold::State::kOpenInOfficeProgram:
      return text::WhoOffice(found.path, r.name.empty() ? r.login : r.name, SinceText(found));
    case FileHold::State::kReadOnlyWithoutRecord: return text::WhoReadOnlyWithoutRecord(found.path);
    case FileHold::State::kNotThere: return text::WhoNotThere(found.path);
  }
  return {};
}

namespace {

std::string JsonObject(const FileHold& found) {
  const HolderRecord& r = found.hold.record;
  std::string json = "{\"path\": " + JsonString(found.path) + ", \"state\": \"" +
                     StateWord(found.state) + "\"";
  if (found.state == FileHold::State::kTakenByDesk ||
      found.state == FileHold::State::kOpenInOfficeProgram) {
    json += ", \"name\": " + JsonString(r.name) + ", \"login\": " + JsonString(r.login) +
            ", \"host\": " + JsonString(r.host);
    if (found.state == FileHold::State::kTakenByDesk) {
      json += ", \"folder\": " + JsonString(found.folder);
    }
    json += ", \"since\": ";
    json += found.hold.sinceSeconds ? JsonString(IsoLocalTimeText(*found.hold.sinceSeconds)) : "null";
  }
  return json + "}";
}

// The holds a path asks about: the file itself, or every held file of a folder.
std::vector<FileHold> HoldsOf(const std::string& path) {
  if (platform::KindOfEntry(path) == platform::EntryKind::kFolder) {
    if (std::optional<std::vector<FileHold>> held = LookUpHoldsInFolder(path)) {
      std::sort(held->begin(), held->end(),
                [](const FileHold& a, const FileHold& b) { return a.path < b.path; });
      return *held;
    }
  }
  return {LookUpHold(path)};
}

// What `who` prints for a file: its line, or with --json its object.
std::string Shown(const FileHold& found, bool json) { return json ? JsonObject(found) : WhoLine(found); }

// The folders whose changes tell of the paths' holds: a folder itself, a file's own.
std::vector<std::string> FoldersToWatch(const std::vector<std::string>& paths) {
  std::vector<std::string> folders;
  for (const std::string& path : paths) {
    const std::string folder = platform::KindOfEntry(path) == platform::EntryKind::kFolder
                                   ? path
                                   : platform::FolderPart(platform::AbsolutePath(path));
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  return folders;
}

// The holds as `who --watch` last printed them, and what changed since: one listing of
// each folder per refresh, and a look at each file whose hold the listing no longer shows.
class HoldsShown {
 public:
  HoldsShown(const std::vector<std::string>& paths, bool json) : paths_(paths), json_(json) {}

  void Refresh(std::ostream& out) {
    std::map<std::string, FileHold> now;
    for (const std::string& path : paths_) {
      for (FileHold& found : HoldsOf(path)) now.emplace(found.path, std::move(found));
    }
    for (const auto& [path, found] : now) Print(found, out);
    for (auto gone = shown_.begin(); gone != shown_.end();) {
      if (now.count(gone->first) != 0) {
        ++gone;
        continue;
      }
      const FileHold found = LookUpHold(gone->first);
      // A desk that takes the file in or returns it moves it under its probe name for a
      // moment, its record staying: the hold goes on.
      if (found.state == FileHold::State::kNotThere &&
          ReadHold(gone->first).kind != Hold::Kind::kNone) {
        ++gone;
        continue;
      }
      // The same hold seen by a look at the file (a listing taken in the middle of a
      // probe may miss it): nothing to say, and it stays shown.
      const std::string line = Shown(found, json_);
      if (line == gone->second) {
        ++gone;
        continue;
      }
      out << line << '\n';
      gone = shown_.erase(gone);
    }
    out.flush();
  }

 private:
  void Print(const FileHold& found, std::ostream& out) {
    std::string line = Shown(found, json_);
    std::string& before = shown_[found.path];
    if (line == before) return;
    out << line << '\n';
    before = std::move(line);
  }

  const std::vector<std::string>& paths_;
  bool json_;
  std::map<std::string, std::string> shown_;  // by path
};

// A refresh follows every change the system reports, and comes at least this often where
// it reports none (network shares often send nothing).
constexpr std::chrono::seconds kRereadEvery{3};
constexpr std::chrono::milliseconds kNoticeCtrlCWithin{100};

// Until Ctrl-C, which ends it with 130: it is the only way it ends.
int WatchWho(const CliRequest& request, std::ostream& out) {
  platform::FolderWatch watch(FoldersToWatch(request.operands));
  platform::InterruptGuard ctrlC(platform::InterruptGuard::Mode::kIgnore);
  HoldsShown holds(request.operands, request.json);
  holds.Refresh(out);
  std::cerr << texts::cli::kProgram << ": " << texts::cli::WatchingHolds() << '\n';
  std::cerr.flush();
  auto rereadAt = std::chrono::steady_clock::now() + kRereadEvery;
  while (!ctrlC.Requested()) {
    const bool changed = watch.WaitForChange(kNoticeCtrlCWithin);
    if (ctrlC.Requested()) break;
    if (!changed && std::chrono::steady_clock::now() < rereadAt) continue;
    holds.Refresh(out);
    rereadAt = std::chrono::steady_clock::now() + kRereadEvery;
  }
  return 130;
}

}  // namespace

int RunWho(const CliRequest& request, std::ostream& out) {
  if (request.watch) return WatchWho(request, out);
  int status = kExitAllFree;
  bool first = true;
  if (request.json) out << "[";
  for (const std::string& path : request.operands) {
    for (const FileHold& found : HoldsOf(path)) {
      status = std::max(status, StatusOf(found.state));
      if (request.json) {
        out << (first ? "\n" : ",\n") << JsonObject(found);
      } else {
        out << WhoLine(found) << '\n';
      }
      first = false;
    }
  }
  if (request.json) out << (first ? "]\n" : "\n]\n");
  out.flush();
  return status;
}

int RunBreak(const CliRequest& request) {
  TerminalMessages boxes(request.confirm, request.verbosity, platform::StandardInputIsTerminal(),
                         std::cerr, std::cin);
  IncludeList ownRows;
  if (std::optional<ReadOutcome> read = ReadIncludeFile()) {
    for (const IncludeEntry& entry : read->entries) ownRows.Append(entry);
  }
  switch (BreakHold(boxes, platform::AbsolutePath(request.operands.front()), ownRows)) {
    case BreakOutcome::kBroken: return 0;
    case BreakOutcome::kDeclined: return 1;
    case BreakOutcome::kNotThere: return kExitNotThere;
    case BreakOutcome::kRefused: break;
  }
  return kExitHeld;
}

}  // namespace ruduvive::cli
