/*
 * Shows a running copy from raw byte counts and asks for a stop without closing by itself. Show
 * sends phase and elapsed time through clock_, turns bytes and seconds into figures, and writes
 * them to the bar and labels. The button, Esc and the close box all end in reject, which emits at
 * most a signal. Whoever created the window must therefore hide or destroy it when the copy ends.
 */
#include "ui/qt/progress_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ops/copy_figures.h"
#include "ops/desk_window.h"
#include "ops/texts/progress_texts.h"
#include "ui/qt/message_boxes.h"
#include "ui/qt/qt_text.h"

namespace ruduvive::qt {
namespace {

constexpr int kMinimumWidth = 420;

QLabel* AddLabel(QVBoxLayout* layout, const QString& text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(QLatin1String(name));
  layout->addWidget(label);
  return label;
}

}  // namespace

ProgressWindow::ProgressWindow(QWidget* desk, const CopyTask& task)
    : QDialog(desk), cancellable_(task.cancellable()), task_(task) {
  setObjectName(QStringLiteral("progressWindow"));
  setWindowTitle(ApplicationTitle());
  setWindowModality(Qt::WindowModal);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setMinimumWidth(kMinimumWidth);

  auto* layout = new QVBoxLayout(this);
  heading_ = AddLabel(layout, ToQString(CopyHeading(task)), "progressHeading");
  // Plain text keeps a name that looks like markup from being rendered as rich text, which QLabel
  // would otherwise detect.
  heading_->setTextFormat(Qt::PlainText);
  bar_ = new QProgressBar;
  bar_->setObjectName(QStringLiteral("progressBar"));
  // The bar runs in fixed steps because QProgressBar holds int values, too small for 64-bit byte
  // counts.
  bar_->setRange(0, kProgressBarSteps);
  bar_->setTextVisible(false);
  layout->addWidget(bar_);
  amount_ = AddLabel(layout, QString(), "progressAmount");
  rate_ = AddLabel(layout, QString(), "progressRate");
  timeLeft_ = AddLabel(layout, QString(), "progressTimeLeft");
  if (!cancellable_) {
    QLabel* note = AddLabel(layout, ToQString(texts::progress::kCannotCancel), "progressNote");
    note->setWordWrap(true);
  }

  cancel_ = new QPushButton(ToQString(texts::progress::kCancelButton));
  cancel_->setObjectName(QStringLiteral("progressCancel"));
  cancel_->setEnabled(cancellable_);
  // A push button in a dialog is auto-default, so without this Enter could stop the copy.
  cancel_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::reject);
}

void ProgressWindow::Show(std::uint64_t done, std::uint64_t total, platform::CopyPhase phase,
                          double elapsedSeconds) {
  bool changed = false;
  const double seconds = clock_.SecondsOf(phase, elapsedSeconds, changed);
  // The heading names the phase, so it is rewritten only when clock_ reports a new one.
  if (changed) heading_->setText(ToQString(CopyHeading(task_, phase)));
  const CopyFigures figures = FiguresOf(done, total, seconds);
  bar_->setValue(figures.BarPosition(kProgressBarSteps));
  amount_->setText(ToQString(figures.amountLine));
  rate_->setText(ToQString(figures.rate));
  timeLeft_->setText(ToQString(figures.timeLeft));
  // The constructor leaves the window hidden; the first report brings it up.
  if (!isVisible()) show();
}

// QDialog::reject is deliberately not called: the window stays up while the copy winds down.
void ProgressWindow::reject() {
  if (!cancellable_) return;
  cancel_->setEnabled(false);  // asked once; the copy stops at its next chunk
  emit cancelRequested();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open whatever reject decides.
  event->ignore();
  reject();
}

}  // namespace ruduvive::qt
