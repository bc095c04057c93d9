// take_in_bench: drops 1,000, 2,000, 5,000 and 10,000 small files on an empty list in one
// drop each, in fresh temporary folders, with the Qt window's icon list (the terminal's
// where no Qt front end is built), and prints the time per file: a drop linear in its
// files keeps that figure flat. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
// Asserts nothing.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ops/drop_list_ctrl.h"
#include "printing_messages.h"
#include "store/include_list.h"
#include "store/work_area.h"

#ifdef RUDUVIVE_BENCH_QT_ICONS
#include <QApplication>

#include "ui/qt/file_icons.h"
using DeskIcons = ruduvive::qt::FileIconList;
#else
#include "ui/cli/terminal_ports.h"
using DeskIcons = ruduvive::cli::TerminalIcons;
#endif

namespace fs = std::filesystem;

namespace {

double DropSeconds(const fs::path& base, int files) {
  const fs::path root = base / ("drop-" + std::to_string(files));
  fs::remove_all(root);
  fs::create_directories(root / "share");
  fs::current_path(root);
  ruduvive::work_area::CreateMissingWorkArea();
  std::vector<std::string> paths;
  for (int i = 0; i < files; ++i) {
    const fs::path file = root / "share" / ("file" + std::to_string(i) + ".txt");
    std::ofstream(file) << "content " << i << '\n';
    paths.push_back(file.string());
  }
  bench::PrintingMessages boxes;
  DeskIcons icons;
  ruduvive::IncludeList rows;
  ruduvive::CDropListCtrl list(rows, boxes, icons);
  const auto start = std::chrono::steady_clock::now();
  const int refused = list.TakeIn(paths);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (refused != 0 || rows.Count() != files) std::fprintf(stderr, "%d refused\n", refused);
  fs::current_path(base);
  fs::remove_all(root);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef RUDUVIVE_BENCH_QT_ICONS
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ruduvive::qt::ChooseIconTheme();
#else
  (void)argc;
  (void)argv;
#endif
  const fs::path base = fs::temp_directory_path() / ("take-in-bench-" + std::to_string(::getpid()));
  fs::create_directories(base);
  for (int files : {1000, 2000, 5000, 10000}) {
    const double seconds = DropSeconds(base, files);
    std::printf("%6d files: %.3f s, %.1f us per file\n", files, seconds, seconds / files * 1e6);
  }
  fs::remove_all(base);
  return 0;
}
