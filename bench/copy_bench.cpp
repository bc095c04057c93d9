// copy_bench [FOLDER] [ROUNDS]: copies one 1 GiB file with CopyFileWithStatus watched
// chunk by chunk (as the desk copies), with it unwatched, and with `cp
// --preserve=mode,timestamps`, in turn, and prints each time and the ratios of
// the medians (below 1: ours is faster). Both copies run as processes of their own (ours
// is this program started again with --copy FROM TO), so process start and exit, page
// cache write-back at exit and the like weigh the same on both sides. FOLDER defaults
// to the temporary folder, whose file system decides whether a reflink can be taken.
#include <fcntl.h>
#include <linux/fs.h>
#include <spawn.h>
#include <sys/ioctl.h>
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

#include "ops/progress_relay.h"
#include "platform/file_copy.h"

extern char** environ;

namespace {

constexpr std::size_t kFileSize = std::size_t{1} << 30;
constexpr std::size_t kBlock = std::size_t{1} << 20;

using Clock = std::chrono::steady_clock;

// Incompressible content, so no file system can shortcut it.
bool MakeSourceFile(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::vector<std::uint64_t> block(kBlock / sizeof(std::uint64_t));
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  bool ok = true;
  for (std::size_t done = 0; ok && done < kFileSize; done += kBlock) {
    for (auto& word : block) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      word = state;
    }
    ok = write(fd, block.data(), kBlock) == static_cast<ssize_t>(kBlock);
  }
  return close(fd) == 0 && ok;
}

// Reads the whole file once so that every timed copy starts from a warm cache.
void WarmCache(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<char> buffer(kBlock);
  while (read(fd, buffer.data(), buffer.size()) > 0) {
  }
  close(fd);
}

bool ReflinkPossible(const std::string& folder) {
  std::string a = folder + "/copy-bench-reflink-a", b = folder + "/copy-bench-reflink-b";
  int in = open(a.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int out = open(b.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool possible = in >= 0 && out >= 0 && write(in, "x", 1) == 1 && ioctl(out, FICLONE, in) == 0;
  close(in), close(out);
  unlink(a.c_str()), unlink(b.c_str());
  return possible;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The --copy mode: one CopyFileWithStatus, as the desk makes it, watched (or not, for
// the cost of watching).
int CopyAsProcess(const std::string& from, const std::string& to, bool watched) {
  ruduvive::ProgressRelay progress;  // what the windows keep for their progress window
  platform::OsStatus status =
      platform::CopyFileWithStatus(from, to, watched ? &progress : nullptr);
  if (!status) std::fprintf(stderr, "copy failed: %s\n", status.Describe().c_str());
  return status ? 0 : 1;
}

// Runs the program to its end and returns how long that took; a failure ends the
// benchmark.
double TimeProcess(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  auto start = Clock::now();
  pid_t pid;
  int status = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0].c_str());
    std::exit(1);
  }
  return Seconds(Clock::now() - start);
}

double TimeOurCopy(const std::string& from, const std::string& to, bool watched) {
  return TimeProcess({"/proc/self/exe", watched ? "--copy" : "--copy-unwatched", from, to});
}

double TimeCp(const std::string& from, const std::string& to) {
  return TimeProcess({"cp", "--preserve=mode,timestamps", from, to});
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--copy") return CopyAsProcess(argv[2], argv[3], true);
  if (argc == 4 && std::string(argv[1]) == "--copy-unwatched") {
    return CopyAsProcess(argv[2], argv[3], false);
  }
  std::string folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
  int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  std::string source = folder + "/copy-bench-source";
  std::string target = folder + "/copy-bench-target";

  std::printf("folder %s, reflink %s\n", folder.c_str(),
              ReflinkPossible(folder) ? "taken (the file system offers it)" : "not offered");
  if (!MakeSourceFile(source)) {
    std::fprintf(stderr, "cannot write %s\n", source.c_str());
    return 1;
  }
  WarmCache(source);

  // 0: watched, 1: unwatched, 2: cp.
  std::vector<double> times[3];
  for (int round = 0; round < rounds; ++round) {
    // Rotate who goes first, and start each copy with the dirty pages of the last one
    // written out and no old target to truncate.
    for (int turn = 0; turn < 3; ++turn) {
      unlink(target.c_str());
      sync();
      const int who = (round + turn) % 3;
      times[who].push_back(who == 2 ? TimeCp(source, target)
                                    : TimeOurCopy(source, target, who == 0));
    }
    std::printf("round %d: watched %.3f s, unwatched %.3f s, cp %.3f s\n", round + 1,
                times[0].back(), times[1].back(), times[2].back());
  }
  unlink(target.c_str());
  unlink(source.c_str());

  const double watched = Median(times[0]), unwatched = Median(times[1]), cp = Median(times[2]);
  std::printf("median: watched %.3f s, unwatched %.3f s, cp %.3f s; watched / cp %.3f, "
              "unwatched / cp %.3f\n",
              watched, unwatched, cp, watched / cp, unwatched / cp);
  return 0;
}
