/*
 * Builds a private XDG tree under the given root, with a shell script as its single handler, and
 * reads back what that script logged. The constructor only writes files; nothing is redirected
 * until Apply() changes the environment, so that call must come before the opening under test. The
 * script and Opened() share one log file.
 */
#include "support/recording_desktop.h"

#include <stdlib.h>

#include <fstream>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {

RecordingDesktop::RecordingDesktop(const fs::path& root, const std::string& types,
                                   int exitStatus)
    : root_(root / "desktop") {
  log_ = (root_ / "opened.txt").string();
  const fs::path applications = root_ / "data" / "applications";
  fs::create_directories(applications);
  fs::create_directories(root_ / "config");
  // The system's type database and icons without its programs.
  fs::create_directories(root_ / "system");
  // A link that already exists makes this throw, so each desktop needs a root of its own.
  fs::create_directory_symlink("/usr/share/mime", root_ / "system" / "mime");
  fs::create_directory_symlink("/usr/share/icons", root_ / "system" / "icons");

  const fs::path recorder = root_ / "recorder";
  // printf repeats its format for each argument, so a call with two paths adds two lines.
  WriteFile(recorder.string(), "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log_ + "'\nexit " +
                                   std::to_string(exitStatus) + "\n");
  fs::permissions(recorder, fs::perms::owner_all);
  WriteFile((applications / "ruduvive-recorder.desktop").string(),
            "[Desktop Entry]\nType=Application\nName=Recorder\n"
            "Exec=\"" + recorder.string() + "\" %f\n"
            "MimeType=" + types + "\n");
  // GIO finds a type's programs through this index, as update-desktop-database writes it.
  std::string index = "[MIME Cache]\n";
  // Each type must end in a semicolon: "text/plain;inode/directory;" gives two index lines, while
  // a last type without one would get none.
  for (std::size_t start = 0, end; (end = types.find(';', start)) != std::string::npos;
       start = end + 1) {
    index += types.substr(start, end - start) + "=ruduvive-recorder.desktop;\n";
  }
  WriteFile((applications / "mimeinfo.cache").string(), index);
}

void RecordingDesktop::Apply() const {
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  setenv("XDG_DATA_DIRS", (root_ / "system").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (root_ / "config").c_str(), 1);
  unsetenv("XDG_CURRENT_DESKTOP");
}

std::vector<std::string> RecordingDesktop::Opened() const {
  std::vector<std::string> lines;
  // Before the first opening there is no log, and the list stays empty.
  std::ifstream log(log_);
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

}  // namespace ruduvive::testing
