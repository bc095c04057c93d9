#include "ops/team_watch.h"

#include <chrono>
#include <memory>

#include "ops/desk_window.h"
#include "platform/folder_watch.h"

namespace ruduvive {
namespace {

using Clock = std::chrono::steady_clock;

// How long one wait on the system's word lasts before a request or the end is looked
// for again.
constexpr std::chrono::milliseconds kWatchStep{100};

}  // namespace

TeamWatch::TeamWatch(Listed listed) : listed_(std::move(listed)), thread_([this] { Run(); }) {}

TeamWatch::~TeamWatch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  thread_.join();
}

void TeamWatch::Follow(const std::vector<std::string>& folders,
                       const std::vector<std::string>& waited) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (folders == folders_ && waited == waited_) return;
    foldersChanged_ = foldersChanged_ || folders != folders_;
    folders_ = folders;
    waited_ = waited;
    listNow_ = true;
  }
}

void TeamWatch::ListNow() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    listNow_ = true;
  }
}

std::optional<TeamListing> TeamWatch::TakeListing() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<TeamListing> taken = std::move(listing_);
  listing_.reset();
  return taken;
}

void TeamWatch::Run() {
  std::unique_ptr<platform::FolderWatch> watch;
  for (;;) {
    std::vector<std::string> folders;
    std::vector<std::string> waited;
    bool rewatch = false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (stop_) return;
      folders = folders_;
      waited = waited_;
      rewatch = foldersChanged_;
      foldersChanged_ = false;
      listNow_ = false;
    }
    if (rewatch || !watch) watch = std::make_unique<platform::FolderWatch>(folders);
    TeamListing listing = ListTeamFolders(folders, waited);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      listing_ = std::move(listing);
    }
    listed_();
    // The wait for the next cause, on the system's word in short steps.
    const Clock::time_point rereadAt = Clock::now() + kTeamRereadEvery;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        if (stop_) return;
        if (listNow_) break;
      }
      if (watch->WaitForChange(kWatchStep)) break;
      if (Clock::now() >= rereadAt) break;
    }
  }
}

}  // namespace ruduvive
