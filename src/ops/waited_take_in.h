#pragma once
// The take-in of a file the window waited for, once it looks free: the ordinary take-in
// with all its checks and questions, through the list control's rows, icons and copies.
// Its refusals are held back until it is known whether the file was only taken first by
// another desk that waited too (the wait goes on, and says who won) or held open by a
// program that leaves no lock file (tried again later): then nobody is troubled with a
// box. Any other end shows them and ends the wait.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "ops/command_outcome.h"
#include "ops/drop_list_ctrl.h"
#include "ops/team_view.h"

namespace ruduvive {

struct WaitedTakeIn {
  enum class Result {
    kTakenIn,    // in the list now
    kStillHeld,  // somebody else got it first: `holder` names them where a lock file does
    kInUse,      // free by its lock files, yet held open
    kEnded,      // refused for another reason, declined or stopped: told, the wait is over
  };
  Result result = Result::kEnded;
  std::string holder;
  CommandOutcome outcome;
};

WaitedTakeIn TakeInCameFree(CDropListCtrl& list, const std::string& path);

// After a drop: each item refused because somebody else holds it is offered to be
// waited for (a question, Cancel the default); the files the user wants are added to the
// view's waits. A wait that cannot be remembered is told and kept for this session.
void OfferWaits(MessagePort& boxes, TeamView& view, const std::vector<CommandOutcome>& outcomes);

// What the window tells of a wait: a line for its status, and for a file taken in the
// desktop's notice as well.
struct WaitNews {
  std::string line;
  std::string notice;  // empty unless taken in
};

// The waits of a window: each waited file that the listing found free is taken in, once
// it is due; the waits that ended (taken in, refused, declined) are forgotten.
class WindowWaits {
 public:
  explicit WindowWaits(TeamView& view) : view_(view) {}
  std::vector<WaitNews> TakeInFree(CDropListCtrl& list, const TeamListing& listing);
  // Cancelled by the user.
  WaitNews Cancel(MessagePort& boxes, const std::string& path);

 private:
  void Forget(MessagePort& boxes, const std::string& path);

  TeamView& view_;
  // A file that looked free but was held open is tried again only after this.
  std::map<std::string, std::chrono::steady_clock::time_point> notBefore_;
};

}  // namespace ruduvive
