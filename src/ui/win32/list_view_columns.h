#pragma once
// The columns of a report-style list view, as both of the desk's lists set them up.

#include <windows.h>

#include "ops/texts/text.h"

namespace ruduvive::win32 {

// Full-row selection and tooltips for cut-short cells, then `count` columns with these
// titles and widths in dialog pixels.
void SetUpListColumns(HWND listView, const texts::Text* titles, const int* widths, int count);

// Narrows `column` so that every column fits the list's width, with room kept for a
// vertical scroll bar: the other columns stay whole, and the narrowed column's cut-short
// cells show whole in their tooltips.
void NarrowColumnToFit(HWND listView, int column);

}  // namespace ruduvive::win32
