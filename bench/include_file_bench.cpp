// Times a save and a load of an include list of 10,000 entries in a fresh temporary
// folder. Prints the figures; asserts nothing.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "store/include_file.h"
#include "store/include_list.h"
#include "store/work_area.h"

namespace fs = std::filesystem;
using ruduvive::IncludeList;

namespace {

constexpr int kEntries = 10000;
constexpr int kRounds = 15;

class PrintingMessages : public ruduvive::MessagePort {
 public:
  void ErrorBox(const std::string& text) override {
    std::fprintf(stderr, "error: %s\n", text.c_str());
  }
  bool ConfirmWarning(const std::string&) override { return false; }
  bool ConfirmQuestion(const std::string&) override { return false; }
  void NoticeBox(const std::string&) override {}
  void SelectionNotice() override {}
  [[noreturn]] void FatalExit(const std::string& text) override {
    std::fprintf(stderr, "fatal: %s\n", text.c_str());
    std::exit(-1);
  }
};

// Every row has an icon, so the load is timed without the desktop and without beeps.
class CountingIcons : public ruduvive::IconPort {
 public:
  void ResetImages(int) override { images = 0; }
  bool AppendIconFor(const std::string&) override { return ++images > 0; }
  void AppendStandIn() override { ++images; }
  int images = 0;
};

IncludeList TypicalList() {
  IncludeList rows;
  for (int i = 0; i < kEntries; ++i) {
    rows.Append({"見積書-" + std::to_string(i) + ".xls",
                 "/mnt/share/営業/2024年度/部署" + std::to_string(i % 50) + "/",
                 "2024/12/31 23:59"});
  }
  return rows;
}

template <typename Step>
double MedianMilliseconds(Step step) {
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    step();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  fs::path folder = fs::temp_directory_path() /
                    ("ruduvive-include-bench-" +
                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(folder / "KUV");
  fs::path previous = fs::current_path();
  fs::current_path(folder);

  PrintingMessages boxes;
  CountingIcons icons;
  const IncludeList rows = TypicalList();
  double save = MedianMilliseconds([&] { ruduvive::SaveIncludeList(rows, boxes); });
  auto size = fs::file_size(ruduvive::work_area::IncludeFile());
  IncludeList loaded;
  double load =
      MedianMilliseconds([&] { ruduvive::LoadIncludeList(loaded, boxes, icons, nullptr); });

  std::printf("include file of %d entries (%ju bytes), median of %d rounds, in %s\n", kEntries,
              static_cast<std::uintmax_t>(size), kRounds, folder.c_str());
  std::printf("  save: %8.2f ms\n", save);
  std::printf("  load: %8.2f ms  (%d rows, %d icon requests)\n", load, loaded.Count(),
              icons.images);

  fs::current_path(previous);
  fs::remove_all(folder);
  return loaded.Count() == kEntries ? 0 : 1;
}
