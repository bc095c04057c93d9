// cli_bench [FOLDER [PART]]: the terminal desk as a user waits for it, whole processes side by side
// with the programs a user would compare it with, in alternating rounds (medians of 5):
//   - `ruduvive-cli take-in` of 1,000 to 20,000 files of 4 KiB in one command, beside
//     `cp --preserve=mode,timestamps` of the same files into a folder of its own;
//   - `ruduvive-cli list` of 100,000 rows beside `wc -l include.txt`, with its peak memory
//     beside twice the include file's size + 30 MiB;
//   - one `ruduvive-cli --yes return` from a list of 100,000 rows beside the same return
//     from a list of one row.
// FOLDER (a temporary folder by default) may be on the disk to measure, such as a
// journaled image; PART (take-in, list or return) runs that part alone. Prints the figures
// and their ratios; asserts nothing.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process_timing.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;
constexpr int kListRows = 100000;
const std::string kCli = RUDUVIVE_CLI_PATH;

void WriteFile(const fs::path& path, std::size_t size, int seed) {
  std::string content(size, 'a' + seed % 26);
  std::ofstream(path, std::ios::binary) << content;
}

// N files of 4 KiB in a new folder; their paths.
std::vector<std::string> MakeShare(const fs::path& share, int files) {
  fs::create_directories(share);
  std::vector<std::string> names;
  for (int i = 0; i < files; ++i) {
    const std::string name = "file" + std::to_string(i) + ".txt";
    WriteFile(share / name, 4096, i);
    names.push_back((share / name).string());
  }
  return names;
}

// Root removes the read-only sources as any other file.
void RemoveAll(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

void TakeInBeside(const fs::path& base, int files) {
  std::vector<double> desk, copy;
  for (int round = 0; round < kRounds; ++round) {
    const fs::path root = base / ("take-in-" + std::to_string(files));
    RemoveAll(root);
    fs::create_directories(root / "desk");
    fs::create_directories(root / "copies");
    const std::vector<std::string> deskFiles = MakeShare(root / "desk-share", files);
    const std::vector<std::string> copyFiles = MakeShare(root / "copy-share", files);
    auto runDesk = [&] {
      bench::ProcessRun run = bench::RunProcess(With({kCli, "take-in"}, deskFiles),
                                                (root / "desk").string());
      if (run.status != 0) std::fprintf(stderr, "take-in ended with %d\n", run.status);
      desk.push_back(run.seconds);
    };
    auto runCopy = [&] {
      std::vector<std::string> argv = With({"cp", "--preserve=mode,timestamps"}, copyFiles);
      argv.push_back((root / "copies").string());
      copy.push_back(bench::RunProcess(argv, root.string()).seconds);
    };
    if (round % 2 == 0) {
      runDesk();
      runCopy();
    } else {
      runCopy();
      runDesk();
    }
    RemoveAll(root);
  }
  const double deskMedian = bench::Median(desk), copyMedian = bench::Median(copy);
  std::printf("take-in of %5d files: %7.1f us a file; cp %6.1f us a file; %.2f x cp\n", files,
              deskMedian / files * 1e6, copyMedian / files * 1e6, deskMedian / copyMedian);
}

// A working area with `rows` rows, each with its work copy, its read-only source and the
// desk's memory of it, as a desk leaves them; the sources lie in one shared folder.
void MakeDesk(const fs::path& desk, int rows) {
  const fs::path share = desk / "share";
  fs::create_directories(desk / "KUV" / "BACKUP");
  fs::create_directories(share);
  std::ofstream include(desk / "include.txt", std::ios::binary);
  std::ofstream memory(desk / "include-memory.txt", std::ios::binary);
  memory << "ruduvive row memory 2\ndesk 0123456789abcdef\n";
  for (int i = 0; i < rows; ++i) {
    const std::string name = "file" + std::to_string(i) + ".txt";
    WriteFile(desk / "KUV" / name, 16, i);
    WriteFile(share / name, 16, i);
    ::chmod((share / name).c_str(), 0444);
    struct stat status {};
    ::stat((share / name).c_str(), &status);
    include << name << '\n' << share.string() << "/\n" << "2026/12/24 10:00\n";
    memory << "row\ttaken\t-\t16\t"
           << static_cast<long long>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec
           << "\t-\t-\t" << (share / name).string() << '\n';
  }
}

void ListBeside(const fs::path& base) {
  const fs::path desk = base / "list";
  MakeDesk(desk, kListRows);
  const auto includeBytes = fs::file_size(desk / "include.txt");
  std::vector<double> list, count;
  long peakKiB = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto runList = [&] {
      bench::ProcessRun run = bench::RunProcess({kCli, "list"}, desk.string());
      list.push_back(run.seconds);
      peakKiB = std::max(peakKiB, run.peakKiB);
    };
    auto runCount = [&] {
      count.push_back(bench::RunProcess({"wc", "-l", "include.txt"}, desk.string()).seconds);
    };
    if (round % 2 == 0) {
      runList();
      runCount();
    } else {
      runCount();
      runList();
    }
  }
  const double listMedian = bench::Median(list), countMedian = bench::Median(count);
  const double budgetMiB = 2.0 * includeBytes / (1 << 20) + 30;
  std::printf("list of %d rows: %.1f ms; wc -l %.1f ms; %.1f x wc -l\n", kListRows,
              listMedian * 1e3, countMedian * 1e3, listMedian / countMedian);
  std::printf("list's peak memory: %.1f MiB; 2 x the include file + 30 MiB: %.1f MiB\n",
              peakKiB / 1024.0, budgetMiB);
  RemoveAll(desk);
}

void ReturnBeside(const fs::path& base) {
  const fs::path longDesk = base / "return-long", shortDesk = base / "return-short";
  MakeDesk(longDesk, kListRows);
  MakeDesk(shortDesk, 0);
  std::vector<double> fromLong, fromShort;
  int round = 0;
  auto returnOne = [&](const fs::path& desk, std::vector<double>& times) {
    const fs::path source = desk / "share" / ("returned" + std::to_string(round) + ".txt");
    WriteFile(source, 4096, round);
    const std::string name = source.filename().string();
    const std::string said = (desk.parent_path() / "said.txt").string();
    bench::ProcessRun takeIn =
        bench::RunProcess({kCli, "take-in", source.string()}, desk.string(), said);
    if (takeIn.status != 0) std::fprintf(stderr, "take-in ended with %d\n", takeIn.status);
    bench::ProcessRun run = bench::RunProcess({kCli, "--yes", "return", name}, desk.string(), said);
    if (run.status != 0 || takeIn.status != 0) {
      std::fprintf(stderr, "return ended with %d; the desk said:\n", run.status);
      std::ifstream saidText(said);
      std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(saidText), {}).c_str());
    }
    times.push_back(run.seconds);
  };
  for (; round < kRounds; ++round) {
    if (round % 2 == 0) {
      returnOne(longDesk, fromLong);
      returnOne(shortDesk, fromShort);
    } else {
      returnOne(shortDesk, fromShort);
      returnOne(longDesk, fromLong);
    }
  }
  const double longMedian = bench::Median(fromLong), shortMedian = bench::Median(fromShort);
  std::printf("return from %d rows: %.1f ms; from 1 row %.1f ms; %.2f x\n", kListRows,
              longMedian * 1e3, shortMedian * 1e3, longMedian / shortMedian);
  RemoveAll(longDesk);
  RemoveAll(shortDesk);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path base = fs::path(argc > 1 ? argv[1] : fs::temp_directory_path().string()) /
                        ("cli-bench-" + std::to_string(::getpid()));
  const std::string part = argc > 2 ? argv[2] : "";
  fs::create_directories(base);
  if (part.empty() || part == "take-in") {
    for (int files : {1000, 5000, 10000, 20000}) TakeInBeside(base, files);
  }
  if (part.empty() || part == "list") ListBeside(base);
  if (part.empty() || part == "return") ReturnBeside(base);
  RemoveAll(base);
  return 0;
}
