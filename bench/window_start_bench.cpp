// window_start_bench [ROWS...]: the desk window's start as a user waits for it, from the
// process's start to the first shown window, beside a minimal Qt program that shows a
// QLabel, timed the same way: each is a new process of this program (so both load the
// same toolkit), and tells its parent through a pipe when its window has shown, and then
// when the desk has finished its start (the mending after the first show). Lists of 0,
// 10,000 and 100,000 rows by default, of a handful of file types (one the icon theme
// lacks), every work copy and every source present; each start follows one that ended
// as a user closes the window. Alternating rounds, medians of 5.
// Run it on the display to measure (QT_QPA_PLATFORM=offscreen, or an X server). Asserts
// nothing.

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process_timing.h"
#include "store/include_file.h"
#include "store/include_list.h"
#include "store/work_area.h"
#include "ui/qt/file_icons.h"
#include "ui/qt/main_window.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;
const char* const kExtensions[] = {".txt", ".png", ".pdf", ".odt", ".xls", ".zzq"};

void MakeWorkingArea(const fs::path& folder, int rows) {
  fs::create_directories(folder);
  fs::current_path(folder);
  ruduvive::work_area::CreateMissingWorkArea();
  // The sources lie in one shared folder beside the working area, as a real list's do.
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

void Tell(int pipe) {
  const char byte = 1;
  if (::write(pipe, &byte, 1) != 1) std::_Exit(3);
}

// Until the window is on the screen and its first paint is done.
void WaitUntilShown(QWidget& window) {
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  QCoreApplication::processEvents();
}

// The child: shows its window, tells, finishes what the start left for after the show,
// tells again.
int RunChild(int argc, char** argv, const std::string& what, int pipe) {
  QApplication app(argc, argv);
  if (what == "label") {
    QLabel label(QStringLiteral("label"));
    label.show();
    WaitUntilShown(label);
    Tell(pipe);
    Tell(pipe);
    return 0;
  }
  ruduvive::qt::ChooseIconTheme();
  ruduvive::qt::MainWindow window;
  window.show();
  WaitUntilShown(window);
  Tell(pipe);
  QCoreApplication::processEvents();  // the mending, queued by the first show
  Tell(pipe);
  // Closed as a user closes it, so that the next start finds that this run ended well.
  window.reject();
  return 0;
}

struct Start {
  double shownSeconds = 0;
  double readySeconds = 0;
};

Start TimeChild(const char* self, const std::string& what, const fs::path& folder) {
  int ends[2];
  if (::pipe(ends) != 0) std::exit(2);
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    const std::string pipeText = std::to_string(ends[1]);
    ::execl(self, self, "--child", what.c_str(), pipeText.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[1]);
  Start times;
  char byte = 0;
  if (::read(ends[0], &byte, 1) == 1) {
    times.shownSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (::read(ends[0], &byte, 1) == 1) {
    times.readySeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (times.readySeconds == 0) {
    std::fprintf(stderr, "the %s child ended with %d\n", what.c_str(), status);
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
    int childArgc = 1;
    return RunChild(childArgc, argv, argv[2], std::atoi(argv[3]));
  }
  // Each child starts in its working area: the program is named by a path that holds
  // from any folder.
  const std::string self = fs::canonical("/proc/self/exe").string();
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {0, 10000, 100000};
  const fs::path base = fs::temp_directory_path() / ("window-bench-" + std::to_string(::getpid()));
  for (int rows : sizes) {
    const fs::path folder = base / ("rows-" + std::to_string(rows));
    MakeWorkingArea(folder, rows);
    fs::current_path(base);
    std::vector<double> desk, ready, label;
    // A first start, untimed, mends the new area and ends well, as a desk is found on
    // the days after its first: every timed start follows a run that ended well.
    TimeChild(self.c_str(), "desk", folder);
    for (int round = 0; round < kRounds; ++round) {
      auto runDesk = [&] {
        const Start times = TimeChild(self.c_str(), "desk", folder);
        desk.push_back(times.shownSeconds);
        ready.push_back(times.readySeconds);
      };
      auto runLabel = [&] {
        label.push_back(TimeChild(self.c_str(), "label", folder).shownSeconds);
      };
      if (round % 2 == 0) {
        runDesk();
        runLabel();
      } else {
        runLabel();
        runDesk();
      }
    }
    const double deskMedian = bench::Median(desk), labelMedian = bench::Median(label);
    std::printf("window start, %6d rows: shown %.1f ms (ready %.1f ms); QLabel %.1f ms; %.2f x QLabel\n",
                rows, deskMedian * 1e3, bench::Median(ready) * 1e3, labelMedian * 1e3,
                deskMedian / labelMedian);
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(base);
  return 0;
}
