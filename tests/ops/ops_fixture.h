#pragma once
// A working area in a fresh temporary folder made current, a shared folder "share"
// beside it, and the commands wired to the scripted ports.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ops/drop_list_ctrl.h"
#include "ops/filer_dlg.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/path_rules.h"
#include "store/include_file.h"
#include "store/work_area.h"
#include "support/fatal_stop.h"
#include "support/files.h"
#include "support/scripted_ports.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {

// Moves the file's modification time by whole seconds.
inline void ShiftModified(const std::string& path, std::chrono::seconds by) {
  auto p = PathOf(path);
  std::filesystem::last_write_time(p, std::filesystem::last_write_time(p) + by);
}

inline std::int64_t ModifiedSecond(const std::string& path) {
  auto status = platform::ReadFileStatus(path);
  EXPECT_TRUE(status) << path;
  return status ? status->modified : -1;
}

class OpsTest : public ::testing::Test {
 public:
  OpsTest() : cwd_(temp_.path()) {
    std::filesystem::create_directory(temp_.path() / "share");
    work_area::CreateMissingWorkArea();
  }

  // The shared folder as the system writes folders: ending with a separator.
  std::string ShareFolder() const { return temp_.File("share") + platform::kPathSeparator; }
  std::string Shared(const std::string& name) const { return ShareFolder() + name; }
  std::string WorkCopy(const std::string& name) const { return work_area::WorkCopyPath(name); }
  // The names in the shared folder, sorted; the holder records (.~lock.NAME#) among them.
  std::vector<std::string> SharedNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(ShareFolder()))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A writable file in the shared folder.
  std::string MakeShared(const std::string& name, const std::string& content) {
    std::string path = Shared(name);
    WriteFile(path, content);
    return path;
  }

  // Takes the file in through the command and selects its row; fails the test when it
  // was refused.
  void TakeInAndSelect(const std::string& name, const std::string& content) {
    std::string path = MakeShared(name, content);
    ASSERT_EQ(list.TakeIn({path}), 0) << path;
    boxes.boxes.clear();
    SelectRow(name);
  }

  void SelectRow(const std::string& name) {
    for (int row = 0; row < rows.Count(); ++row) {
      if (rows.Entry(row).fileName == name) {
        rows.Select(row);
        return;
      }
    }
    ADD_FAILURE() << "no row " << name;
  }

  // The include file's entries as they are on disk; none when it cannot be read.
  std::vector<IncludeEntry> SavedRows() {
    std::optional<ReadOutcome> read = ReadIncludeFile();
    EXPECT_TRUE(read) << "the include file cannot be read";
    return read ? read->entries : std::vector<IncludeEntry>{};
  }

  // Writes the include file directly (as a damaged or hand-edited one would be) and loads it.
  void LoadRows(const std::vector<IncludeEntry>& entries) {
    IncludeList staged;
    for (const IncludeEntry& entry : entries) staged.Append(entry);
    ASSERT_TRUE(WriteIncludeFile(staged).saved());
    list.LoadIncludeList();
    boxes.boxes.clear();
    icons.tones.clear();
  }

  std::vector<std::string> SnapshotFolders() const {
    std::vector<std::string> folders;
    for (auto& entry : std::filesystem::directory_iterator(temp_.path() / "KUV" / "BACKUP")) {
      auto u8 = entry.path().u8string();
      folders.emplace_back(u8.begin(), u8.end());
    }
    return folders;
  }

  TempFolder temp_;
  CurrentDirectoryGuard cwd_;
  ScriptedMessages boxes;
  RecordingIcons icons;
  ScriptedShell shell;
  IncludeList rows;
  CDropListCtrl list{rows, boxes, icons};
  CFilerDlg dlg{list, boxes, shell};
};

}  // namespace ruduvive::testing
