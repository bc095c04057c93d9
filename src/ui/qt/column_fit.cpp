#include "ui/qt/column_fit.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace ruduvive::qt {

void NarrowColumnToFit(QTreeView* view, int column) {
  QHeaderView* header = view->header();
  int others = 0;
  for (int i = 0; i < header->count(); ++i) {
    if (i != column) others += header->sectionSize(i);
  }
  const int room = view->width() - 2 * view->frameWidth() -
                   view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  // Never narrower than the header's own least, which still shows the column is there.
  const int fits = std::max(room - others, header->minimumSectionSize());
  if (header->sectionSize(column) > fits) header->resizeSection(column, fits);
}

}  // namespace ruduvive::qt
