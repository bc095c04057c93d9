#pragma once
// Running a program as a user would, a whole process, and timing it from its start to its
// end: the wall time, its peak memory and its exit status. Shared by the benchmarks that
// set a desk's process beside the program it is measured against.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

struct ProcessRun {
  double seconds = 0;
  long peakKiB = 0;  // the child's peak resident memory
  int status = -1;   // its exit status, -1 when it did not exit
};

// Runs `argv` in `folder`, its standard output to /dev/null (a list that prints) and its
// standard error to `errorFile` when one is given, to /dev/null otherwise.
inline ProcessRun RunProcess(const std::vector<std::string>& argv, const std::string& folder,
                             const std::string& errorFile = "/dev/null") {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::fflush(nullptr);  // the child would print what the parent's buffers hold
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    if (!std::freopen("/dev/null", "w", stdout)) ::_exit(126);
    if (!std::freopen(errorFile.c_str(), "w", stderr)) ::_exit(126);
    if (!std::freopen("/dev/null", "r", stdin)) ::_exit(126);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ProcessRun run;
  int status = 0;
  struct rusage usage {};
  if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKiB = usage.ru_maxrss;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  return run;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench
