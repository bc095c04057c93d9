#pragma once
// The progress of a copy that runs on another thread, kept for the thread that shows it:
// the copying thread reports into it, the showing thread reads it and may ask it to stop.

#include <atomic>
#include <cstdint>

#include "platform/copy_progress.h"

namespace ruduvive {

class ProgressRelay : public platform::CopyProgress {
 public:
  bool Advance(std::uint64_t done, std::uint64_t total) override {
    done_.store(done, std::memory_order_relaxed);
    total_.store(total, std::memory_order_relaxed);
    return !stop_.load(std::memory_order_relaxed);
  }

  // The count starts again with the compare; the total stays until its first chunk.
  void Enter(platform::CopyPhase phase) override {
    done_.store(0, std::memory_order_relaxed);
    phase_.store(phase, std::memory_order_relaxed);
  }

  std::uint64_t done() const { return done_.load(std::memory_order_relaxed); }
  platform::CopyPhase phase() const { return phase_.load(std::memory_order_relaxed); }
  std::uint64_t total() const { return total_.load(std::memory_order_relaxed); }
  // The copy stops at its next chunk.
  void Stop() { stop_.store(true, std::memory_order_relaxed); }

 private:
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> total_{0};
  std::atomic<bool> stop_{false};
  std::atomic<platform::CopyPhase> phase_{platform::CopyPhase::kCopying};
};

}  // namespace ruduvive
