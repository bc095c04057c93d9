#include "platform/beep.h"

#include <windows.h>

namespace platform {

// Beep blocks for the tone's duration on Windows; where it cannot sound (no speaker, or
// Wine, which only rings the bell) it may return at once, so the rest is waited out.
void Beep(unsigned hertz, unsigned milliseconds) {
  ULONGLONG start = GetTickCount64();
  ::Beep(hertz, milliseconds);
  ULONGLONG elapsed = GetTickCount64() - start;
  if (elapsed < milliseconds) Sleep(static_cast<DWORD>(milliseconds - elapsed));
}

}  // namespace platform
