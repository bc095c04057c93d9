#pragma once
// Long copies in the desk window. The command stays on the UI thread, where every box it
// shows keeps its owner and its order; only the copy itself, which touches nothing but
// its two files, runs on a thread of its own. Meanwhile the UI thread goes on with its
// events (painting, the clock) while the desk takes no input: a click, a key, a drop or
// a close aimed at it is dropped, not kept for later, so no second command can start and
// nothing done during the copy runs after it. After about half a second the progress
// window shows, modal to the desk.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>

#include "ops/ports.h"

class QWidget;

namespace ruduvive {
class ProgressRelay;
}

namespace ruduvive::qt {

class ProgressWindow;

class CopyWatch : public QObject, public ProgressPort {
  Q_OBJECT

 public:
  explicit CopyWatch(QWidget* desk);

  platform::OsStatus RunCopy(const CopyTask& task, const platform::CopyJob& job) override;

  // True while a copy runs; tests look at the desk meanwhile.
  bool Copying() const { return copying_; }

 signals:
  void copyStarted();
  void copyEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool AimedAtDesk(QObject* watched) const;
  void Update(const CopyTask& task, ProgressRelay& progress);

  QPointer<QWidget> desk_;
  QPointer<ProgressWindow> window_;
  QElapsedTimer clock_;
  bool copying_ = false;
};

}  // namespace ruduvive::qt
