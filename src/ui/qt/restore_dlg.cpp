/*
 * Lets the user pick one snapshot of a file and reports it as an index. The rows are added in the
 * order of the choices and are not sorted, so a row's position is the snapshot's index in the
 * caller's vector. A change of selection passes through Chosen to enable the restore button; that
 * button or a double click accepts, and the caller then reads Chosen.
 */
#include "ui/qt/restore_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ops/texts/restore_texts.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/qt_text.h"

namespace ruduvive::qt {

namespace text = texts::restore;

// CustomizeWindowHint turns off the default title bar hints, so just the ones listed here are
// asked for.
RestoreDlg::RestoreDlg(QWidget* owner, const std::string& fileName,
                       const std::vector<SnapshotChoice>& choices)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("restoreDialog"));
  setWindowTitle(ToQString(text::kCaption));
  setFont(DialogFont());

  auto* name = new QLabel(ToQString(fileName), this);
  name->setObjectName(QStringLiteral("restoreFileName"));
  name->setTextFormat(Qt::PlainText);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("snapshotList"));
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({ToQString(text::kTimeColumn), ToQString(text::kKindColumn),
                          ToQString(text::kSizeColumn)});
  for (const SnapshotChoice& choice : choices) {
    auto* item = new QTreeWidgetItem(
        list_, {ToQString(choice.time), ToQString(choice.kind), ToQString(choice.size)});
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // Without flags the row can be neither selected nor enabled, yet it keeps its place: if row 1
    // is unusable, the row after it still yields index 2.
    if (!choice.usable) item->setFlags(Qt::NoItemFlags);
  }
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

  restore_ = new QPushButton(ToQString(text::kRestoreButton), this);
  restore_->setObjectName(QStringLiteral("restoreButton"));
  restore_->setAutoDefault(false);
  restore_->setEnabled(false);
  auto* cancel = new QPushButton(ToQString(text::kCancelButton), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  // Enter right after opening thus cancels; a restore needs a deliberate choice.
  cancel->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(restore_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(name);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  const DialogUnits units(font());
  // Dialog units depend on the font, so DialogFont must be set before this conversion.
  resize(units.ToPixels(QSize(220, 140)));

  connect(list_, &QTreeWidget::itemSelectionChanged, this, &RestoreDlg::SelectionChanged);
  // A double click ends the dialog only while a usable row is selected, the same condition that
  // enables the button.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (Chosen()) accept();
  });
  connect(restore_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  cancel->setFocus(Qt::OtherFocusReason);
}

// Reads the live selection, which Cancel does not clear, so the caller must check that the dialog
// was accepted before using the index.
std::optional<std::size_t> RestoreDlg::Chosen() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty() || !(selected.front()->flags() & Qt::ItemIsEnabled)) return std::nullopt;
  return static_cast<std::size_t>(list_->indexOfTopLevelItem(selected.front()));
}

void RestoreDlg::SelectionChanged() { restore_->setEnabled(Chosen().has_value()); }

}  // namespace ruduvive::qt
