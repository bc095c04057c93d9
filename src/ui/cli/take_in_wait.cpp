#include "ui/cli/take_in_wait.h"

#include <algorithm>
#include <chrono>

#include "ops/file_holds.h"
#include "platform/folder_watch.h"
#include "platform/interrupt.h"
#include "platform/path_text.h"
#include "ui/cli/holder_commands.h"
#include "ops/texts/cli_texts.h"

namespace ruduvive::cli {
namespace {

namespace text = texts::cli;
using Clock = std::chrono::steady_clock;

// How often the waited files are looked at where no change is reported: one status call
// and a look for the lock files beside each.
constexpr std::chrono::seconds kLookAgainEvery{1};
// A file that looks free but whose take-in was refused as in use (a program holds it open
// and leaves no lock file), or that could not be taken in because the working area was
// held, is tried again only this often.
constexpr std::chrono::seconds kTryAgainAfterRefusal{10};
// How soon Ctrl-C and the end of the time are noticed.
constexpr std::chrono::milliseconds kNoticeWithin{100};

struct WaitedFile {
  std::string path;
  std::string lastTold;  // the last line told of its holder
  Clock::time_point notBefore{};
};

// Tells whom the file waits for, when that changed since it was told last.
void TellHolder(WaitedFile& waited, const std::string& line, TerminalMessages& boxes) {
  if (line == waited.lastTold) return;
  waited.lastTold = line;
  boxes.Tell(line);
}

// The waited files that look free now; of the others, whoever holds them is told. A
// file that is not there may be under a desk's probe name for a moment: it is waited for.
std::vector<std::string> FreeNow(std::vector<WaitedFile>& waiting, Clock::time_point now,
                                 TerminalMessages& boxes) {
  std::vector<std::string> free;
  for (WaitedFile& waited : waiting) {
    if (now < waited.notBefore) continue;
    const FileHold found = LookUpHold(waited.path);
    switch (found.state) {
      case FileHold::State::kFree: free.push_back(waited.path); break;
      case FileHold::State::kNotThere: break;
      default: TellHolder(waited, text::WaitingFor(WhoLine(found)), boxes); break;
    }
  }
  return free;
}

// A file just refused as held: one that looks free is held open by a program that leaves
// no lock file, and is tried again only later.
WaitedFile FirstLook(const std::string& path, TerminalMessages& boxes) {
  WaitedFile waited{path, {}, {}};
  if (LookUpHold(path).state == FileHold::State::kFree) {
    waited.notBefore = Clock::now() + kTryAgainAfterRefusal;
    TellHolder(waited, text::WaitingForInUse(path), boxes);
  }
  return waited;
}

std::vector<std::string> FoldersOf(const std::vector<WaitedFile>& waiting) {
  std::vector<std::string> folders;
  for (const WaitedFile& waited : waiting) {
    const std::string folder = platform::FolderPart(waited.path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  return folders;
}

class Wait {
 public:
  Wait(std::vector<WaitedFile> waiting, std::optional<int> seconds, TerminalMessages& boxes,
       const TakeInRun& takeIn)
      : waiting_(std::move(waiting)), seconds_(seconds), boxes_(boxes), takeIn_(takeIn) {
    if (seconds) deadline_ = Clock::now() + std::chrono::seconds(*seconds);
  }

  ExitStatus Run();

 private:
  void TakeInFree(const std::vector<std::string>& free, Clock::time_point now);
  ExitStatus EndAll(ExitStatus how);

  std::vector<WaitedFile> waiting_;
  std::optional<int> seconds_;
  std::optional<Clock::time_point> deadline_;
  TerminalMessages& boxes_;
  const TakeInRun& takeIn_;
  ExitStatus worst_ = ExitStatus::kDone;
  // Ctrl-C is only noted while the command waits; the take-ins handle it as every
  // take-in does.
  std::optional<platform::InterruptGuard> ctrlC_;
};

ExitStatus Wait::Run() {
  platform::FolderWatch watch(FoldersOf(waiting_));
  ctrlC_.emplace(platform::InterruptGuard::Mode::kIgnore);
  Clock::time_point lookAt = Clock::now();
  while (!waiting_.empty()) {
    if (ctrlC_->Requested()) return EndAll(ExitStatus::kInterrupted);
    Clock::time_point now = Clock::now();
    if (deadline_ && now >= *deadline_) return EndAll(ExitStatus::kRefused);
    if (now >= lookAt) {
      const std::vector<std::string> free = FreeNow(waiting_, now, boxes_);
      if (!free.empty()) TakeInFree(free, now);
      now = Clock::now();
      lookAt = now + kLookAgainEvery;
    }
    Clock::time_point wakeAt = std::min(lookAt, now + kNoticeWithin);
    if (deadline_) wakeAt = std::min(wakeAt, *deadline_);
    const auto upTo = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now);
    if (watch.WaitForChange(std::max(upTo, std::chrono::milliseconds(1)))) lookAt = Clock::now();
  }
  return worst_;
}

// The free files go through one take-in. One taken in, or refused for anything but a hold,
// is done with; one that somebody else took first is waited for again, its new holder
// told at the next look.
void Wait::TakeInFree(const std::vector<std::string>& free, Clock::time_point now) {
  for (const std::string& path : free) boxes_.Tell(text::CameFree(path));
  std::vector<CommandOutcome> outcomes;
  ctrlC_.reset();
  takeIn_(free, outcomes);
  ctrlC_.emplace(platform::InterruptGuard::Mode::kIgnore);
  for (std::size_t i = 0; i < free.size(); ++i) {
    auto waited = std::find_if(waiting_.begin(), waiting_.end(),
                               [&](const WaitedFile& w) { return w.path == free[i]; });
    if (i >= outcomes.size()) {
      waited->notBefore = now + kTryAgainAfterRefusal;
      continue;
    }
    if (outcomes[i].heldByOther) {
      // Free by its look, yet refused: held open, or by one whose record it just lost to.
      if (LookUpHold(free[i]).state == FileHold::State::kFree) {
        waited->notBefore = now + kTryAgainAfterRefusal;
        TellHolder(*waited, text::WaitingForInUse(free[i]), boxes_);
      }
      continue;
    }
    worst_ = Worse(worst_, StatusOf(outcomes[i]));
    waiting_.erase(waited);
  }
}

ExitStatus Wait::EndAll(ExitStatus how) {
  for (const WaitedFile& waited : waiting_) {
    boxes_.Tell(how == ExitStatus::kInterrupted ? text::StoppedWaiting(waited.path)
                                                : text::WaitedInVain(waited.path, *seconds_));
  }
  waiting_.clear();
  return Worse(worst_, how);
}

}  // namespace

ExitStatus TakeInWaiting(const std::vector<std::string>& dropped, std::optional<int> seconds,
                         TerminalMessages& boxes, const TakeInRun& takeIn) {
  std::vector<std::string> paths;
  for (const std::string& path : dropped) paths.push_back(platform::AbsolutePath(path));
  std::vector<CommandOutcome> outcomes;
  const ExitStatus first = takeIn(paths, outcomes);
  if (outcomes.size() != paths.size()) return first;
  ExitStatus worst = ExitStatus::kDone;
  std::vector<WaitedFile> waiting;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (outcomes[i].heldByOther) {
      waiting.push_back(FirstLook(paths[i], boxes));
    } else {
      worst = Worse(worst, StatusOf(outcomes[i]));
    }
  }
  if (waiting.empty()) return worst;
  return Worse(worst, Wait(std::move(waiting), seconds, boxes, takeIn).Run());
}

}  // namespace ruduvive::cli
