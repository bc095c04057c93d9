#pragma once
// The take-in of a file the window waited for, once it looks free: the ordinary take-in
// with all its checks and questions, through the list control's rows, icons and copies.
// Its refusals are held back until it is known whether the file was only taken first by
// another desk that waited too (the wait goes on, and says who won) or held open by a
// program that leaves no lock file (tried again later): then nobody is troubled with a
// box. Any other end shows them and ends the wait.

#include <string>
#include <vector>

#include "ops/command_outcome.h"
#include "ops/drop_list_ctrl.h"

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

}  // namespace ruduvive
