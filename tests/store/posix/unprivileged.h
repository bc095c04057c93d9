#pragma once
// Root ignores permission bits, so a test child that must meet a refused permission
// gives up root first and runs on as the unprivileged user "nobody".

#include <unistd.h>

#include <cstdlib>

namespace ruduvive::testing {

inline void BecomeUnprivilegedIfRoot() {
  if (geteuid() != 0) return;
  if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(2);
}

}  // namespace ruduvive::testing
