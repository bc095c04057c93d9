#pragma once
// Commands killed with SIGKILL part-way, in a forked child that works on this process's
// files. The kill is aimed by the command's own progress, counted in the OS calls it
// makes through the fault seam, so that where it lands does not depend on how fast the
// machine or its disk is.

#include <functional>
#include <string>

#include "platform/os_call_seam.h"

namespace ruduvive::testing {

// The number of OS calls `command` makes, run to its end in a forked child.
int CallsMadeBy(const std::function<void()>& command);

// Runs `command` in a forked child that is killed at its nth OS call: the child tells
// this process as the call begins and waits before its next call, so that the signal,
// sent from here, lands during the nth call or just after it. False when the child
// ended before it was killed (it made fewer calls).
bool KilledAtCall(int nth, const std::function<void()>& command);

// Runs `command` in a forked child that kills itself with SIGKILL just before or just
// after (`when`) its nth call named `call` whose path contains `on`. False when the
// child ended before it was killed (it made no such call).
bool KilledAtCall(const char* call, int nth, const std::string& on, platform::seam::When when,
                  const std::function<void()>& command);

}  // namespace ruduvive::testing
