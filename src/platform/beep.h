#pragma once

namespace platform {

// Sounds a tone of `hertz` for `milliseconds` and returns when it has ended. Where no
// tone generator can be reached, rings the terminal bell and waits the same time.
void Beep(unsigned hertz, unsigned milliseconds);

}  // namespace platform
