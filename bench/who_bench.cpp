// who_bench: `who FOLDER` over a folder of 10,000 files, with none, 100, a tenth and all
// of them held (a record beside each held one), on a local folder and, when given, on a
// mounted share (who_bench [FOLDER-ON-SHARE [THE-SAME-FOLDER-BEHIND-THE-SHARE]]: with the
// second, the files are made there, past the share, which is quicker on a slow one). Prints the time of one lookup in the
// process, of one refresh of the windows' team view (its listing and its lines) and of
// the whole `ruduvive-cli who --json FOLDER` run, the best of five. Asserts nothing.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ops/file_holds.h"
#include "ops/team_view.h"
#include "store/holder_record.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 10000;

void MakeFolder(const fs::path& folder, int held) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const ruduvive::HolderRecord holder{"Taro Yamada", "taro", "deskpc", "05.01.2027 09:30",
                                      "file:///home/taro/desk/"};
  for (int i = 0; i < kFiles; ++i) {
    const fs::path file = folder / ("file" + std::to_string(i) + ".odt");
    std::ofstream(file) << "content " << i << '\n';
    if (held > 0 && i % (kFiles / held) == 0) ruduvive::WriteHolderRecord(file.string(), holder);
  }
}

template <class F>
double BestOfFive(F run) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void Measure(const fs::path& folder, const fs::path& madeIn, const char* where) {
  for (int held : {0, 100, kFiles / 10, kFiles}) {
    MakeFolder(madeIn, held);
    std::size_t found = 0;
    const double lookup = BestOfFive([&] {
      found = ruduvive::LookUpHoldsInFolder(folder.string())->size();
    });
    ruduvive::TeamView view;
    const double team = BestOfFive([&] {
      view.Show(ruduvive::ListTeamFolders({folder.string() + "/"}, {}));
    });
    const std::string command = std::string(RUDUVIVE_CLI_PATH) + " --json who '" +
                                folder.string() + "' > /dev/null";
    const double process = BestOfFive([&] { std::system(command.c_str()); });
    std::printf("%s, %5d of %d files held (%zu found): lookup %.1f ms, team view refresh "
                "%.1f ms, who process %.1f ms\n",
                where, held, kFiles, found, lookup * 1e3, team * 1e3, process * 1e3);
  }
  fs::remove_all(madeIn);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path local = fs::temp_directory_path() / ("who-bench-" + std::to_string(::getpid()));
  Measure(local, local, "local folder");
  if (argc > 1) {
    const std::string name = "who-bench-" + std::to_string(::getpid());
    const fs::path onShare = fs::path(argv[1]) / name;
    Measure(onShare, argc > 2 ? fs::path(argv[2]) / name : onShare, "share");
  }
  return 0;
}
