// A tone from the console's tone generator where this process may drive it; otherwise
// the terminal bell. Either way the call lasts the tone's duration, as callers expect a
// blocking beep.

#include "platform/beep.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#ifdef __linux__
#include <linux/kd.h>
#endif

namespace platform {
namespace {

void Wait(unsigned milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// True when the tone sounded for its whole duration.
bool SoundConsoleTone(unsigned hertz, unsigned milliseconds) {
#ifdef __linux__
  constexpr unsigned long kTimerClock = 1193180;  // the PC speaker's timer input
  if (hertz == 0) return false;
  for (const char* device : {"/dev/console", "/dev/tty0"}) {
    int fd = open(device, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    bool started = ioctl(fd, KIOCSOUND, kTimerClock / hertz) == 0;
    if (started) {
      Wait(milliseconds);
      ioctl(fd, KIOCSOUND, 0);
    }
    close(fd);
    if (started) return true;
  }
#endif
  return false;
}

void RingTerminalBell() {
  int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  ssize_t ignored = write(fd, "\a", 1);
  (void)ignored;
  close(fd);
}

}  // namespace

void Beep(unsigned hertz, unsigned milliseconds) {
  if (SoundConsoleTone(hertz, milliseconds)) return;
  RingTerminalBell();
  Wait(milliseconds);
}

}  // namespace platform
