#pragma once
// The copy runner a command hands its file tool, so that each copy it makes goes to the
// front end's progress port with what the copy is for.

#include "ops/ports.h"

namespace ruduvive {

class WatchedCopy : public platform::CopyRunner {
 public:
  WatchedCopy(ProgressPort& port, CopyTask task) : port_(port), task_(std::move(task)) {}

  // A task that may not be stopped runs to its end whatever its watcher answers.
  platform::OsStatus Run(const platform::CopyJob& job) override {
    if (task_.cancellable()) return port_.RunCopy(task_, job);
    return port_.RunCopy(task_, [&job](platform::CopyProgress* progress) {
      Unstoppable unstoppable(progress);
      return job(progress != nullptr ? &unstoppable : nullptr);
    });
  }

 private:
  class Unstoppable : public platform::CopyProgress {
   public:
    explicit Unstoppable(platform::CopyProgress* watcher) : watcher_(watcher) {}
    bool Advance(std::uint64_t done, std::uint64_t total) override {
      watcher_->Advance(done, total);
      return true;
    }
    void Enter(platform::CopyPhase phase) override { watcher_->Enter(phase); }

   private:
    platform::CopyProgress* watcher_;
  };

  ProgressPort& port_;
  CopyTask task_;
};

}  // namespace ruduvive
