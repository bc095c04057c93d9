/*
 * A refusal because somebody else holds a file becomes a wait in OfferWaits;
 * WindowWaits::TakeInFree later tries each path the view reports free and turns the result into
 * status news. TakeInCameFree makes one such attempt through a temporary list control over the
 * caller's rows, with its telling boxes queued so that they can still be dropped. The view keeps
 * the waits themselves, notBefore_ only the retry times, and Forget clears both.
 */
#include "ops/waited_take_in.h"

#include <cstdlib>
#include <functional>
#include <utility>

#include "ops/desk_window.h"
#include "ops/file_holds.h"
#include "platform/path_text.h"
#include "store/remembered_paths.h"
#include "store/work_area.h"
#include "ops/texts/team_texts.h"

namespace ruduvive {
namespace {

// Passes the questions on and keeps the boxes that only tell, to be shown or dropped
// once the take-in has ended.
class HeldBackBoxes : public MessagePort {
 public:
  explicit HeldBackBoxes(MessagePort& shown) : shown_(shown) {}

  void ErrorBox(const std::string& text) override {
    // The text is captured by copy, since the box may be shown long after the caller's string has
    // gone.
    held_.push_back([this, text] { shown_.ErrorBox(text); });
  }
  bool ConfirmWarning(const std::string& text) override { return shown_.ConfirmWarning(text); }
  bool ConfirmQuestion(const std::string& text) override { return shown_.ConfirmQuestion(text); }
  void NoticeBox(const std::string& text) override {
    held_.push_back([this, text] { shown_.NoticeBox(text); });
  }
  void SelectionNotice() override { held_.push_back([this] { shown_.SelectionNotice(); }); }
  [[noreturn]] void FatalExit(const std::string& text) override {
    // The queue is shown first because nothing after the exit could show it.
    ShowHeld();
    shown_.FatalExit(text);
    std::abort();  // FatalExit never returns; a virtual call does not tell the compiler
  }
  void SystemReason(const platform::OsStatus& status) override { shown_.SystemReason(status); }
  void Step(const std::string& text) override { shown_.Step(text); }

  void ShowHeld() {
    // The queue is moved to a local, so a box added while these are showing cannot change the
    // vector being walked.
    std::vector<std::function<void()>> held = std::move(held_);
    held_.clear();
    for (const auto& show : held) show();
  }

 private:
  MessagePort& shown_;
  std::vector<std::function<void()>> held_;
};

}  // namespace

WaitedTakeIn TakeInCameFree(CDropListCtrl& list, const std::string& path) {
  HeldBackBoxes boxes(list.boxes());
  CDropListCtrl quiet(list.rows(), boxes, list.icons());
  quiet.SetProgress(list.progress());
  std::vector<CommandOutcome> outcomes = quiet.TakeInEach({path});
  WaitedTakeIn ended;
  if (!outcomes.empty()) ended.outcome = outcomes.front();
  if (ended.outcome.heldByOther) {
    // The refusal alone does not say who holds the file, so the hold is looked up afresh. The
    // returns inside this switch skip ShowHeld, which drops the queued boxes.
    const FileHold now = LookUpHold(path);
    switch (now.state) {
      case FileHold::State::kFree:
        ended.result = WaitedTakeIn::Result::kInUse;
        return ended;
      case FileHold::State::kTakenByDesk:
      case FileHold::State::kOpenInOfficeProgram:
        ended.holder = texts::team::HolderName(now.hold.record.name, now.hold.record.login);
        ended.result = WaitedTakeIn::Result::kStillHeld;
        return ended;
      default:
        // No holder is named here; the empty string makes TakeInFree report plain waiting instead
        // of a loss to somebody.
        ended.result = WaitedTakeIn::Result::kStillHeld;
        return ended;
    }
  }
  boxes.ShowHeld();
  ended.result = ended.outcome.done() ? WaitedTakeIn::Result::kTakenIn : WaitedTakeIn::Result::kEnded;
  return ended;
}

void OfferWaits(MessagePort& boxes, TeamView& view, const std::vector<CommandOutcome>& outcomes) {
  for (const CommandOutcome& outcome : outcomes) {
    if (!outcome.heldByOther || outcome.fileName.empty()) continue;
    const std::string path = platform::JoinPath(outcome.sourceFolder, outcome.fileName);
    if (view.IsWaitedFor(path)) continue;
    if (!boxes.ConfirmQuestion(texts::team::AskWait(outcome.fileName))) continue;
    if (!view.AddWait(path).ok()) {
      boxes.ErrorBox(texts::team::WaitNotRemembered(work_area::Shown(WaitsFile())));
    }
  }
}

std::vector<WaitNews> WindowWaits::TakeInFree(CDropListCtrl& list, const TeamListing& listing) {
  namespace text = texts::team;
  std::vector<WaitNews> news;
  // One time serves the whole pass, so retry times count from its start, however long a question
  // stays open. With an interval of 30 s, a pass begun at 100 s sets 130 s: a pass at 129 s skips
  // the file, one at 130 s tries it.
  const auto now = std::chrono::steady_clock::now();
  for (const std::string& path : view_.FreeWaits(listing)) {
    auto due = notBefore_.find(path);
    if (due != notBefore_.end() && now < due->second) continue;
    const std::string name = platform::NamePart(path);
    const WaitedTakeIn ended = TakeInCameFree(list, path);
    switch (ended.result) {
      case WaitedTakeIn::Result::kTakenIn:
        Forget(list.boxes(), path);
        news.push_back({text::TakenInWhenFreeLine(name), text::TakenInWhenFree(name)});
        break;
      case WaitedTakeIn::Result::kStillHeld:
        news.push_back({ended.holder.empty() ? text::WaitingLine(name)
                                             : text::LostLine(name, ended.holder), {}});
        break;
      case WaitedTakeIn::Result::kInUse:
        notBefore_[path] = now + kTeamTryAgainAfter;
        news.push_back({text::WaitingLine(name), {}});
        break;
      case WaitedTakeIn::Result::kEnded:
        Forget(list.boxes(), path);
        news.push_back({text::NotTakenInLine(name), {}});
        break;
    }
  }
  return news;
}

WaitNews WindowWaits::Cancel(MessagePort& boxes, const std::string& path) {
  Forget(boxes, path);
  return {texts::team::StoppedWaitingLine(platform::NamePart(path)), {}};
}

void WindowWaits::Forget(MessagePort& boxes, const std::string& path) {
  // Without this, a new wait for the same path would inherit the old retry time.
  notBefore_.erase(path);
  if (!view_.RemoveWait(path).ok()) {
    boxes.ErrorBox(texts::team::WaitNotRemembered(work_area::Shown(WaitsFile())));
  }
}

}  // namespace ruduvive
