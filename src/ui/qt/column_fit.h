#pragma once
// One column of a list gives way where the list is too narrow for all of its columns.

class QTreeView;

namespace ruduvive::qt {

// Narrows `column` so that every column fits the view's width, with room kept for a
// vertical scroll bar: a window made smaller to fit its screen keeps its other columns
// whole, and the narrowed column's cut-short cells show whole in their tooltips.
void NarrowColumnToFit(QTreeView* view, int column);

}  // namespace ruduvive::qt
