// return_bench [SHARE [LOCAL [MIB [ROUNDS]]]]: the copies of a return of one file, ours
// against the same steps done by coreutils, in turn, as processes of their own, and
// prints each time and the ratio of the medians (below 1: ours is faster).
//
// Ours: the backup of the shared file into LOCAL (copied, read back through the cache
// and compared), then the work copy put in its place (written to a temporary, flushed,
// its pages dropped, read back from the share and compared, renamed over). Theirs:
//   cp SOURCE BACKUP && cmp SOURCE BACKUP && cp WORK TMP && sync TMP && cmp WORK TMP &&
//   mv TMP SOURCE
// SHARE holds SOURCE (a slow-share mount, or the local disk), LOCAL the work copy and
// the backup; both default to the temporary folder. MIB defaults to 1024.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_copy.h"

extern char** environ;

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;
using Clock = std::chrono::steady_clock;

// Incompressible content, a different stream for each seed.
bool MakeFile(const std::string& path, std::size_t mib, std::uint64_t seed) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::vector<std::uint64_t> block(kBlock / sizeof(std::uint64_t));
  std::uint64_t state = seed;
  bool ok = true;
  for (std::size_t done = 0; ok && done < mib; ++done) {
    for (auto& word : block) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      word = state;
    }
    ok = write(fd, block.data(), kBlock) == static_cast<ssize_t>(kBlock);
  }
  return close(fd) == 0 && ok;
}

double Run(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", args[0]);
    std::exit(1);
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The two copies of a return, as the desk makes them.
int ReturnCopies(const std::string& source, const std::string& work, const std::string& backup) {
  if (platform::OsStatus status = platform::CopyFileWithStatus(source, backup); !status) {
    std::fprintf(stderr, "backup: %s\n", status.Describe().c_str());
    return 1;
  }
  if (platform::OsStatus status = platform::ReplaceFileFromCopy(work, source); !status) {
    std::fprintf(stderr, "return: %s\n", status.Describe().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--return") return ReturnCopies(argv[2], argv[3], argv[4]);
  namespace fs = std::filesystem;
  const std::string share = argc > 1 ? argv[1] : fs::temp_directory_path().string();
  const std::string local = argc > 2 ? argv[2] : fs::temp_directory_path().string();
  const std::size_t mib = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 1024;
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 3;
  const std::string source = share + "/return-bench-source.bin";
  const std::string temporary = share + "/return-bench-source.bin.tmp";
  const std::string work = local + "/return-bench-work.bin";
  const std::string backup = local + "/return-bench-backup.bin";
  if (!MakeFile(source, mib, 0x9E3779B97F4A7C15u) || !MakeFile(work, mib, 0xD1B54A32D192ED03u)) {
    std::fprintf(stderr, "cannot make the files\n");
    return 1;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  const std::string steps = "cp '" + source + "' '" + backup + "' && cmp '" + source + "' '" +
                            backup + "' && cp '" + work + "' '" + temporary + "' && sync '" +
                            temporary + "' && cmp '" + work + "' '" + temporary + "' && mv '" +
                            temporary + "' '" + source + "'";
  std::vector<double> ours, theirs;
  for (int round = 0; round < rounds; ++round) {
    fs::remove(backup);
    ours.push_back(Run({self, "--return", source, work, backup}));
    fs::remove(backup);
    theirs.push_back(Run({"/bin/sh", "-c", steps}));
    std::printf("round %d: ours %.2f s, coreutils %.2f s\n", round + 1, ours.back(), theirs.back());
  }
  const double a = Median(ours), b = Median(theirs);
  std::printf("%zu MiB, medians: ours %.2f s, coreutils %.2f s, ratio %.3f\n", mib, a, b, a / b);
  for (const std::string& path : {source, work, backup}) fs::remove(path);
  return 0;
}
