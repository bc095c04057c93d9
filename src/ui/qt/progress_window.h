#pragma once
// The window that shows a long copy: the file, a bar with bytes and percent, the rate
// and the time left, and a button to stop it where stopping loses nothing. Modal to the
// desk.

#include <QDialog>

#include <cstdint>

#include "ops/copy_figures.h"
#include "ops/ports.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace ruduvive::qt {

class ProgressWindow : public QDialog {
  Q_OBJECT

 public:
  ProgressWindow(QWidget* desk, const CopyTask& task);

  void Show(std::uint64_t done, std::uint64_t total, platform::CopyPhase phase,
            double elapsedSeconds);

 signals:
  // The user asked to stop a copy that may be stopped.
  void cancelRequested();

 public slots:
  // Esc and the title bar's close box ask to stop, as the button does; a copy that may
  // not be stopped goes on, and the window stays.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool cancellable_;
  CopyTask task_;
  PhaseClock clock_;
  QLabel* heading_ = nullptr;
  QLabel* amount_ = nullptr;
  QLabel* rate_ = nullptr;
  QLabel* timeLeft_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace ruduvive::qt
