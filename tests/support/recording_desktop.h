#pragma once
// A desktop of one program, for tests of opening: GIO finds only the desktop files made
// here, and the one program, a recorder, handles the MIME types it is given (text files
// and folders unless told otherwise). It writes each path it is given to a log, one per
// line, and opens nothing. Other types (a ".png", say) have no program at all.

#include <filesystem>
#include <string>
#include <vector>

namespace ruduvive::testing {

class RecordingDesktop {
 public:
  // Made under `root`; Apply() points this process (and its children) at it. The
  // recorder ends with `exitStatus` (a program that fails at once: not 0).
  explicit RecordingDesktop(const std::filesystem::path& root,
                            const std::string& types = "text/plain;inode/directory;",
                            int exitStatus = 0);
  void Apply() const;

  // Every path the recorder was given so far, in order.
  std::vector<std::string> Opened() const;

 private:
  std::filesystem::path root_;
  std::string log_;
};

}  // namespace ruduvive::testing
