/*
 * Runs a copy job while drawing its progress on one terminal line. The job reports to a Line
 * object, which redraws itself at a limited rate and tells the job through its return value
 * whether to go on. RunCopy picks the interrupt guard by whether the task may be cancelled.
 */
#include "ui/cli/terminal_progress.h"

#include "ops/copy_figures.h"

namespace ruduvive::cli {

using Clock = std::chrono::steady_clock;

// The line of one copy, and whether Ctrl-C has asked it to stop.
class TerminalProgress::Line : public platform::CopyProgress {
 public:
  Line(const TerminalProgress& port, const CopyTask& task, const platform::InterruptGuard* stop)
      : port_(port), task_(task), stop_(stop), start_(Clock::now()) {}

  ~Line() override {
    if (shown_) port_.err_ << "\r\x1b[K" << std::flush;  // the boxes after start on a clean line
  }

  bool Advance(std::uint64_t done, std::uint64_t total) override {
    if (port_.errorIsTerminal_) Draw(done, total);
    // Without a guard the answer is always to go on.
    return stop_ == nullptr || !stop_->Requested();
  }

  void Enter(platform::CopyPhase phase) override { phase_ = phase; }

 private:
  void Draw(std::uint64_t done, std::uint64_t total) {
    const Clock::time_point now = Clock::now();
    if (now - start_ < kShowAfter) return;
    // The final report passes the rate limit, so a line already shown ends on the full figure.
    if (shown_ && now - lastDrawn_ < kRewriteEvery && done < total) return;
    bool changed = false;
    const double elapsed =
        clock_.SecondsOf(phase_, std::chrono::duration<double>(now - start_).count(), changed);
    // Erasing to the end of the line removes what a longer earlier text left behind.
    port_.err_ << '\r' << ProgressLine(task_, FiguresOf(done, total, elapsed), phase_)
               << "\x1b[K" << std::flush;
    shown_ = true;
    lastDrawn_ = now;
  }

  const TerminalProgress& port_;
  const CopyTask& task_;
  const platform::InterruptGuard* stop_;
  const Clock::time_point start_;
  Clock::time_point lastDrawn_;
  bool shown_ = false;
  platform::CopyPhase phase_ = platform::CopyPhase::kCopying;
  PhaseClock clock_;
};

platform::OsStatus TerminalProgress::RunCopy(const CopyTask& task, const platform::CopyJob& job) {
  if (!task.cancellable()) {
    // Made once and kept after this copy returns, so later steps stay covered too.
    if (!heldOff_) heldOff_.emplace(platform::InterruptGuard::Mode::kIgnore);
    Line line(*this, task, nullptr);
    return job(&line);
  }
  // Declared before the line, which points to it, and so destroyed after it.
  platform::InterruptGuard stop(platform::InterruptGuard::Mode::kStop);
  Line line(*this, task, &stop);
  return job(&line);
}

}  // namespace ruduvive::cli
