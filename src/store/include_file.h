#pragma once
// The include file: three lines an entry (fileName, sourceFolder, modifiedText), no
// header, in the platform's stored encoding and line end. CR LF and a lone LF both read;
// lines of any length are read whole.

#include <functional>
#include <string>

#include "store/include_list.h"
#include "ops/ports.h"

namespace ruduvive {

// Sounds the tone for a row without an icon; platform::Beep in the program.
using Beeper = std::function<void(unsigned hertz, unsigned milliseconds)>;

// Rewrites the include file from every row, crash-safe (old or new file, never a torn
// one). When the file cannot be opened at all the process ends (FatalExit); when writing
// fails otherwise the user is told in an error box and the rows in memory are kept.
// True when the file now holds the rows.
bool SaveIncludeList(const IncludeList& rows, MessagePort& boxes);

// Empties the list and fills it again from the include file, asking `icons` for the
// work copy's icon of each row (row i gets image i); a row without an icon gets the
// stand-in picture after a 500 Hz beep of one second. An incomplete last entry is loaded
// with its missing fields empty and no image. FatalExit when the file cannot be opened.
void LoadIncludeList(IncludeList& rows, MessagePort& boxes, IconPort& icons,
                     const Beeper& beep);

}  // namespace ruduvive
