// probe_path_tool FILE PROBE: prints "free", "in-use", "cannot-tell" or "left-under-probe-name" for FILE, probed via PROBE.
#include <cstdio>

#include "platform/rename_probe.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE PROBE\n", argv[0]);
    return 2;
  }
  switch (platform::ProbeRename(argv[1], argv[2])) {
    case platform::ProbeResult::kFree: std::puts("free"); break;
    case platform::ProbeResult::kInUse: std::puts("in-use"); break;
    case platform::ProbeResult::kCannotTell: std::puts("cannot-tell"); break;
    case platform::ProbeResult::kLeftUnderProbeName: std::puts("left-under-probe-name"); break;
  }
  return 0;
}
