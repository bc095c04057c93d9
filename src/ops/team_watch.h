#pragma once
// Keeps the team view's listing fresh off the window's thread: one listing of each folder
// whenever the system tells of a change in one of them, when the window asks, and at
// least every kTeamRereadEvery where the system tells nothing (network shares often
// send no word). The window is told through `listed`, on the watch's own thread, that a
// new listing waits; it takes it on its own thread.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ops/team_view.h"

namespace ruduvive {

class TeamWatch {
 public:
  using Listed = std::function<void()>;
  explicit TeamWatch(Listed listed);
  // Stops the thread and waits for its listing under way to end.
  ~TeamWatch();
  TeamWatch(const TeamWatch&) = delete;
  TeamWatch& operator=(const TeamWatch&) = delete;

  // What to list from now on; a change of either lists at once.
  void Follow(const std::vector<std::string>& folders, const std::vector<std::string>& waited);
  // Lists again at once (after a command of this desk changed a hold).
  void ListNow();
  // The newest listing not yet taken, if any.
  std::optional<TeamListing> TakeListing();

 private:
  void Run();

  Listed listed_;
  std::mutex mutex_;
  std::vector<std::string> folders_;
  std::vector<std::string> waited_;
  bool foldersChanged_ = true;
  bool listNow_ = true;
  bool stop_ = false;
  std::optional<TeamListing> listing_;
  std::thread thread_;
};

}  // namespace ruduvive
