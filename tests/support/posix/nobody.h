#pragma once
// Root ignores permission bits, so a test child that must meet a refused permission
// gives up root and runs on as the unprivileged user 65534 ("nobody"), without any
// supplementary group.

#include <grp.h>
#include <unistd.h>

namespace ruduvive::testing {

// True when the process now runs as nobody, for good.
inline bool BecomeNobody() {
  return setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
         setresuid(65534, 65534, 65534) == 0;
}

// The same where there is root to give up; true when the process runs unprivileged.
inline bool BecomeNobodyIfRoot() { return geteuid() != 0 || BecomeNobody(); }

}  // namespace ruduvive::testing
