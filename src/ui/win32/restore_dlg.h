#pragma once
// The dialog of "restore from a backup": dialog 105, modal to its owner, listing the
// snapshots of one file with their times, kinds and sizes. An unusable snapshot is
// listed but cannot be chosen; Cancel is the default.

#include <optional>
#include <string>
#include <vector>

#include "ops/ports.h"
#include "ui/win32/base_dialog.h"

namespace ruduvive::win32 {

class CRestoreDlg : public BaseDialog<CRestoreDlg> {
 public:
  CRestoreDlg(HWND owner, const std::string& fileName, const std::vector<SnapshotChoice>& choices)
      : owner_(owner), fileName_(fileName), choices_(choices) {}

  // The index of the snapshot chosen; nullopt when the dialog was cancelled.
  std::optional<std::size_t> DoModal();

  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  BOOL OnInitDialog();
  // The selected row when it is a usable snapshot.
  std::optional<std::size_t> Selected() const;

  HWND owner_;
  const std::string& fileName_;
  const std::vector<SnapshotChoice>& choices_;
  std::optional<std::size_t> chosen_;
};

}  // namespace ruduvive::win32
