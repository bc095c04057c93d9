// probe_path_tool FILE PROBE: prints "free" or "in-use" for FILE, probed via PROBE.
#include <cstdio>

#include "platform/rename_probe.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE PROBE\n", argv[0]);
    return 2;
  }
  bool free = platform::ProbeRename(argv[1], argv[2]) == platform::ProbeResult::kFree;
  std::puts(free ? "free" : "in-use");
  return 0;
}
