// The program's resources as the system reads them: the pictures' sizes and colours,
// the About entry's text, the manifest and the version.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ops/texts/window_texts.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/resource_ids.h"

namespace ruduvive::testing {
namespace {

// Looks resources up in the running test executable, so that module must itself carry the
// program's resources. Find hands back a view into the loaded module: nothing is copied or freed,
// and a resource that isn't there comes back as null with size 0. The bitmap, icon and manifest
// tests read those raw bytes, while the string and version tests go through the system's own
// readers.
struct Resource {
  const void* data = nullptr;
  DWORD size = 0;
};

Resource Find(const wchar_t* type, int id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (found == nullptr) return {};
  return {LockResource(LoadResource(module, found)), SizeofResource(module, found)};
}

TEST(ResourcesTest, ButtonPicturesAre48PixelBitmapsOf16Colours) {
  for (int id :
       {IDB_RETURN, IDB_DISCARD, IDB_SOURCE_FOLDER, IDB_BACKUP_FOLDER, IDB_OPEN_WITH, IDB_ABOUT}) {
    SCOPED_TRACE(id);
    // The W form gives the wide pointer Find takes, whether or not UNICODE is defined; RT_BITMAP
    // itself changes type with it.
    const Resource bitmap = Find(MAKEINTRESOURCEW(2) /* RT_BITMAP */, id);
    // A bitmap resource has no file header and starts at its BITMAPINFOHEADER. A missing picture
    // has size 0 and stops here, before the null data is read.
    ASSERT_GE(bitmap.size, sizeof(BITMAPINFOHEADER));
    const auto* header = static_cast<const BITMAPINFOHEADER*>(bitmap.data);
    EXPECT_EQ(header->biWidth, 48);
    EXPECT_EQ(header->biHeight, 48);
    // Bits per pixel: 4 bits give 2^4 = 16 colours.
    EXPECT_EQ(header->biBitCount, 4);
  }
}

// The group's directory entries, as the resource compiler stores them.
#pragma pack(push, 2)
struct IconDirectoryEntry {
  // Packed to 2, an entry takes 4 + 4 + 4 + 2 = 14 bytes. Default alignment would pad it to 16,
  // and each entry after the first would be read from the wrong place.
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

std::vector<IconDirectoryEntry> IconImages(int id) {
  const Resource group = Find(MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, id);
  // The group's header is three WORDs, 6 bytes; a missing group ends here as no images.
  if (group.size < 6) return {};
  const auto* words = static_cast<const WORD*>(group.data);
  // The third WORD is the image count and the entries follow it: with two images, at bytes 6 and
  // 20.
  const auto* entries = reinterpret_cast<const IconDirectoryEntry*>(words + 3);
  return std::vector<IconDirectoryEntry>(entries, entries + words[2]);
}

TEST(ResourcesTest, ProgramIconHas32And16PixelImagesOf16Colours) {
  const std::vector<IconDirectoryEntry> images = IconImages(IDR_MAINFRAME);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].width, 32);
  EXPECT_EQ(images[1].width, 16);
  for (const IconDirectoryEntry& image : images) {
    EXPECT_EQ(image.height, image.width);
    EXPECT_EQ(image.colours, 16);
    EXPECT_EQ(image.bitCount, 4);
  }
  EXPECT_EQ(IconImages(IDI_STAND_IN).size(), 1u) << "the stand-in of a row without an icon";
}

TEST(ResourcesTest, String101IsTheAboutEntry) {
  wchar_t text[128] = {};
  // LoadStringW returns the length copied, 0 when there is no such string.
  ASSERT_GT(LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, 128), 0);
  EXPECT_EQ(platform::win32::Narrow(text), texts::kAboutMenuEntry);
}

TEST(ResourcesTest, ManifestAsksForCommonControls6DpiAwarenessAndLongPaths) {
  const Resource manifest = Find(MAKEINTRESOURCEW(24) /* RT_MANIFEST */, 1);
  ASSERT_NE(manifest.data, nullptr);
  // The resource is not null-terminated, so its size bounds the text.
  const std::string text(static_cast<const char*>(manifest.data), manifest.size);
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(text.find("<dpiAware"), std::string::npos);
  EXPECT_NE(text.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                      "true</longPathAware>"),
            std::string::npos);
}

TEST(ResourcesTest, VersionInformationNamesTheProgram) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const DWORD size = GetFileVersionInfoSizeW(self, nullptr);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(self, 0, size, block.data()));
  // VerQueryValueW points this and the name below into block, which must outlive both.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 2);
  wchar_t* name = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\041104B0\\OriginalFilename",
                             reinterpret_cast<void**>(&name), &length));
  EXPECT_EQ(std::wstring(name), L"RUDuvive.exe");
}

}  // namespace
}  // namespace ruduvive::testing
