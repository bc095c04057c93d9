#pragma once
// The desktop as the opening commands need it: opening through xdg-open, the Open With
// chooser of the desktop portal, minimising the main window and the About box.

#include <QPointer>
#include <QWidget>

#include <string>

#include "ops/ports.h"

namespace ruduvive::qt {

// Asks the desktop portal to offer its chooser of a program for the file. True when the
// portal took the request; false when no session bus or portal answers or the file
// cannot be opened for reading.
bool AskPortalToOpenWith(const std::string& absolutePath, const QWidget* parentWindow);

class DesktopShell : public ShellPort {
 public:
  explicit DesktopShell(QWidget* mainWindow) : mainWindow_(mainWindow) {}

  bool Open(const std::string& path) override;
  bool OpenWithChooser(const std::string& absolutePath) override;
  void MinimiseMainWindow() override;
  void ShowAboutBox() override;

 private:
  QPointer<QWidget> mainWindow_;
};

}  // namespace ruduvive::qt
