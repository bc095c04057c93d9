// window_start_bench [ROWS]: starts the desk window in a folder whose list is empty, then
// in one whose list has ROWS rows (10,000 by default) of a handful of file types (one
// the icon theme lacks), every work copy and every source present, and prints the time from construction
// until the window is shown and its events are done; then a reload of the big list, as
// every drop makes it. Run it on the display to measure (QT_QPA_PLATFORM=offscreen, or
// an X server). Asserts nothing.

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/include_file.h"
#include "store/include_list.h"
#include "store/work_area.h"
#include "ui/qt/file_icons.h"
#include "ui/qt/main_window.h"

namespace fs = std::filesystem;

namespace {

const char* const kExtensions[] = {".txt", ".png", ".pdf", ".odt", ".xls", ".zzq"};

void MakeWorkingArea(const fs::path& folder, int rows) {
  fs::create_directories(folder);
  fs::current_path(folder);
  ruduvive::work_area::CreateMissingWorkArea();
  // The sources lie in one shared folder beside the working area, as a real list's do:
  // the start looks for each row's source as well as its work copy.
  const fs::path share = folder / "share";
  fs::create_directories(share);
  ruduvive::IncludeList list;
  for (int i = 0; i < rows; ++i) {
    const std::string name = "file" + std::to_string(i) + kExtensions[i % 6];
    std::ofstream(folder / "KUV" / name) << "content " << i << '\n';
    std::ofstream(share / name) << "content " << i << '\n';
    fs::permissions(share / name, fs::perms::owner_read | fs::perms::group_read);
    list.Append({name, share.string() + "/", "2026/12/24 10:00"});
  }
  if (!ruduvive::WriteIncludeFile(list).saved()) std::exit(1);
}

struct Start {
  double startMs;
  double reloadMs;
};

Start TimeStart(const fs::path& folder) {
  fs::current_path(folder);
  QElapsedTimer timer;
  timer.start();
  auto* window = new ruduvive::qt::MainWindow;
  window->show();
  QCoreApplication::processEvents();
  Start start{timer.nsecsElapsed() / 1e6, 0};
  timer.restart();
  window->dropListCtrl().LoadIncludeList();
  QCoreApplication::processEvents();
  start.reloadMs = timer.nsecsElapsed() / 1e6;
  delete window;
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ruduvive::qt::ChooseIconTheme();
  const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  const fs::path base = fs::temp_directory_path() / ("window-bench-" + std::to_string(::getpid()));
  MakeWorkingArea(base / "empty", 0);
  MakeWorkingArea(base / "full", rows);
  const Start empty = TimeStart(base / "empty");
  const Start full = TimeStart(base / "full");
  std::printf("start, empty list: %.1f ms\n", empty.startMs);
  std::printf("start, %d rows: %.1f ms (%.2f x the empty start)\n", rows, full.startMs,
              full.startMs / empty.startMs);
  std::printf("reload of %d rows: %.1f ms\n", rows, full.reloadMs);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(base);
  return 0;
}
