#pragma once
// The desktop as the opening commands need it: the platform's opening and Open With
// chooser, and minimising the main window.

#include <QPointer>
#include <QWidget>

#include <string>

#include "ops/ports.h"

namespace ruduvive::qt {

class DesktopShell : public ShellPort {
 public:
  explicit DesktopShell(QWidget* mainWindow) : mainWindow_(mainWindow) {}

  platform::OpenResult Open(const std::string& path) override;
  // Waits for the chooser's answer while the window goes on painting; the user's input
  // waits meanwhile, as during any other command.
  bool OpenWithChooser(const std::string& absolutePath) override;
  void MinimiseMainWindow() override;

 private:
  QPointer<QWidget> mainWindow_;
};

}  // namespace ruduvive::qt
