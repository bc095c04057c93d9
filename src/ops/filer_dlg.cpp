#include "ops/filer_dlg.h"

#include <cstdio>

#include "platform/local_time.h"
#include "store/work_area.h"

namespace ruduvive {

void CFilerDlg::EnsureWorkArea() { work_area::EnsureWorkArea(boxes_); }

std::string CFilerDlg::ClockText() {
  platform::LocalTime t = platform::ToLocalTime(platform::CurrentTime());
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return buffer;
}

}  // namespace ruduvive
