#pragma once
// Long copies on a terminal: one line on standard error, rewritten in place (name,
// bytes, percent, rate, time left), only when standard error is a terminal, so that a
// script reads exactly what it read before. Ctrl-C stops a copy that may be stopped, and
// from the first write over a source until the command has ended it is ignored: the
// command ends whole, with its own status.

#include <chrono>
#include <optional>
#include <ostream>

#include "ops/ports.h"
#include "platform/interrupt.h"

namespace ruduvive::cli {

class TerminalProgress : public ProgressPort {
 public:
  TerminalProgress(bool errorIsTerminal, std::ostream& err)
      : errorIsTerminal_(errorIsTerminal), err_(err) {}

  platform::OsStatus RunCopy(const CopyTask& task, const platform::CopyJob& job) override;

  // A copy shows its line once it has run this long, and rewrites it at most this often.
  static constexpr std::chrono::milliseconds kShowAfter{500};
  static constexpr std::chrono::milliseconds kRewriteEvery{100};

 private:
  class Line;

  bool errorIsTerminal_;
  std::ostream& err_;
  // Lives from the first write over a source until this port goes with its command.
  std::optional<platform::InterruptGuard> heldOff_;
};

}  // namespace ruduvive::cli
