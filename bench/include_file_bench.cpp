// Times the include file of 10,000 entries in a fresh temporary folder: the save, the
// bare read, and the list control's whole load with one icon lookup per row (a status
// read of the row's work copy, all of which exist). Prints the figures; asserts nothing.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ops/drop_list_ctrl.h"
#include "printing_messages.h"
#include "platform/file_status.h"
#include "store/include_file.h"
#include "store/include_list.h"
#include "store/work_area.h"

namespace fs = std::filesystem;
using ruduvive::IncludeList;

namespace {

constexpr int kEntries = 10000;
// Odd, so the median is one measured time: of 15 sorted figures, times[7].
constexpr int kRounds = 15;

using bench::PrintingMessages;

// Looks each work copy up on disk, as the terminal's icons do; no desktop, no tone.
class LookingUpIcons : public ruduvive::IconPort {
 public:
  // LoadIncludeList calls this first, so the counts cover the latest load alone: 10,000 lookups
  // after 15 rounds, not 150,000.
  void ResetImages(int) override { lookups = missing = 0; }
  bool AppendIconFor(const std::string& workCopyPath) override {
    ++lookups;
    return platform::ReadFileStatus(workCopyPath).has_value();
  }
  void AppendStandIn() override {}
  void SignalMissingIcon(unsigned, unsigned) override { ++missing; }
  int lookups = 0;
  int missing = 0;
};

// The number in each name keeps the names distinct, so every row has a work copy of its own; the
// folders repeat after 50 rows.
IncludeList TypicalList() {
  IncludeList rows;
  for (int i = 0; i < kEntries; ++i) {
    rows.Append({"見積書-" + std::to_string(i) + ".xls",
                 "/mnt/share/営業/2024年度/部署" + std::to_string(i % 50) + "/",
                 "2024/12/31 23:59"});
  }
  return rows;
}

// Needs the KUV folder to exist and the current folder to be set, which main does first. A copy
// that could not be written shows up later as a missing icon and turns the exit status to 1.
void MakeWorkCopies(const IncludeList& rows) {
  for (int row = 0; row < rows.Count(); ++row) {
    const std::string path = ruduvive::work_area::WorkCopyPath(rows.Entry(row).fileName);
    // Passed as UTF-8 explicitly, since a path made from a plain std::string is read in the native
    // narrow encoding, which on Windows need not be UTF-8.
    std::ofstream(fs::path(std::u8string(path.begin(), path.end()))) << "work";
  }
}

// Runs the step kRounds times in a row and takes the middle time, so a few slow rounds, such as a
// cold first one, do not shift the figure.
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

  const IncludeList rows = TypicalList();
  MakeWorkCopies(rows);
  bool saved = true;
  // The write stands left of &&, so it still runs after a failed round; the other way round, later
  // rounds would time nothing.
  double save = MedianMilliseconds([&] { saved = ruduvive::WriteIncludeFile(rows).saved() && saved; });
  auto size = fs::file_size(ruduvive::work_area::IncludeFile());
  double read = MedianMilliseconds([] { ruduvive::ReadIncludeFile(); });

  PrintingMessages boxes;
  LookingUpIcons icons;
  IncludeList loaded;
  // The control keeps references to all three objects, so they are declared before it and outlive
  // it.
  ruduvive::CDropListCtrl list(loaded, boxes, icons);
  double load = MedianMilliseconds([&] { list.LoadIncludeList(); });

  std::printf("include file of %d entries (%ju bytes), median of %d rounds, in %s\n", kEntries,
              static_cast<std::uintmax_t>(size), kRounds, folder.c_str());
  std::printf("  save:            %8.2f ms\n", save);
  std::printf("  read:            %8.2f ms\n", read);
  std::printf("  load with icons: %8.2f ms  (%d rows, %d icon lookups, %d without an icon)\n",
              load, loaded.Count(), icons.lookups, icons.missing);

  // Left before the removal, as some systems refuse to delete the current folder.
  fs::current_path(previous);
  fs::remove_all(folder);
  return saved && loaded.Count() == kEntries && icons.missing == 0 ? 0 : 1;
}
