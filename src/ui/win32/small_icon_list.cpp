#include "ui/win32/small_icon_list.h"

#include <shellapi.h>

#include "platform/win32/wide_text.h"
#include "ui/win32/resource_ids.h"

namespace ruduvive::win32 {
namespace {

constexpr int kIconSize = 16;

}  // namespace

// The new list replaces the old one in the list view at once, so that the images
// appended next are what the rows show; the old list is the list view's to let go.
void SmallIconList::ResetImages(int expectedCount) {
  images_ = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 0,
                             expectedCount > 0 ? expectedCount : 1);
  if (listView_ == nullptr) return;
  HIMAGELIST previous = reinterpret_cast<HIMAGELIST>(
      SendMessageW(listView_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_)));
  if (previous != nullptr && previous != images_) ImageList_Destroy(previous);
}

bool SmallIconList::AppendIconFor(const std::string& workCopyPath) {
  const std::wstring path = platform::win32::Widen(workCopyPath);
  SHFILEINFOW info = {};
  if (SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON) == 0 ||
      info.hIcon == nullptr) {
    return false;
  }
  ImageList_ReplaceIcon(images_, -1, info.hIcon);  // adds a copy
  DestroyIcon(info.hIcon);
  return true;
}

void SmallIconList::AppendStandIn() {
  HICON standIn =
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_STAND_IN),
                                    IMAGE_ICON, kIconSize, kIconSize, LR_SHARED));
  ImageList_ReplaceIcon(images_, -1, standIn);
}

}  // namespace ruduvive::win32
