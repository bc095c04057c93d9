/*
 * Decides whether this start becomes the desk or passes its files to the running one. The channel
 * is built before the window and so outlives it.
 */
#include "ui/win32/filer_app.h"

#include "ops/texts/window_texts.h"
#include "ui/win32/desk_channel.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_boxes.h"

namespace ruduvive::win32 {

bool CFilerApp::InitInstance(const std::vector<std::string>& files) {
  instanceGuard_.emplace();
  if (instanceGuard_->state() == platform::InstanceGuard::State::kAnotherRunning) {
    instanceGuard_.reset();
    if (files.empty()) return false;
    const platform::OsStatus handed = HandToRunningDesk(files);
    if (!handed.ok()) WindowMessageBoxes().ErrorBox(texts::DeskNotReached(handed.Describe()));
    return false;
  }
  // Before the working area's notices: a start meanwhile waits in the channel.
  DeskChannel channel;
  // Queued before any message is read, so these files come ahead of those a later start sends.
  channel.Hold(files);
  MainWindow window;
  window.SetChannel(channel);
  window.DoModal();
  return false;
}

}  // namespace ruduvive::win32
