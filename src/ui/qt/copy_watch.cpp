#include "ui/qt/copy_watch.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <thread>

#include "ops/desk_window.h"
#include "ops/progress_relay.h"
#include "ui/qt/progress_window.h"

namespace ruduvive::qt {

namespace {

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

CopyWatch::CopyWatch(QWidget* desk) : QObject(desk), desk_(desk) {}

platform::OsStatus CopyWatch::RunCopy(const CopyTask& task, const platform::CopyJob& job) {
  ProgressRelay progress;
  std::atomic<bool> finished{false};
  platform::OsStatus status;
  copying_ = true;
  clock_.start();
  QCoreApplication::instance()->installEventFilter(this);
  emit copyStarted();

  QTimer update;
  update.setInterval(kProgressUpdateMs);
  connect(&update, &QTimer::timeout, this, [&] { Update(task, progress); });
  update.start();

  std::thread copier([&] {
    status = job(&progress);
    finished.store(true);
    // Wakes the UI thread, which may be waiting for its next event.
    QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
  });
  // Not a QEventLoop: a quit asked for meanwhile ends every running loop, and the copy
  // must still be waited for.
  while (!finished.load()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  copier.join();
  update.stop();

  // What the user did in the copy's last moments may still be queued: it goes the same
  // way as the rest.
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(this);
  delete window_;
  copying_ = false;
  emit copyEnded();
  return status;
}

void CopyWatch::Update(const CopyTask& task, ProgressRelay& progress) {
  if (clock_.elapsed() < kProgressShowAfterMs) return;
  if (!window_) {
    window_ = new ProgressWindow(desk_, task);
    connect(window_, &ProgressWindow::cancelRequested, this, [&progress] { progress.Stop(); });
  }
  window_->Show(progress.done(), progress.total(), progress.phase(), clock_.elapsed() / 1000.0);
}

bool CopyWatch::AimedAtDesk(QObject* watched) const {
  if (!desk_) return false;
  if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == desk_;
  if (auto* window = qobject_cast<QWindow*>(watched)) return window == desk_->windowHandle();
  return false;
}

bool CopyWatch::eventFilter(QObject* watched, QEvent* event) {
  if (!IsInput(event->type()) || !AimedAtDesk(watched)) return false;
  // A close that is merely swallowed would count as accepted: the desk would go.
  if (event->type() == QEvent::Close) event->ignore();
  return true;
}

}  // namespace ruduvive::qt
