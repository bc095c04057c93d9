// A killed copy's temporary is told by its name: this computer and a process that has
// gone. Only such a one is removed; a live process's, another computer's, and a name in
// the POSIX desk's form (a process id without the "w") stay.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/file_copy.h"
#include "platform/path_text.h"
#include "platform/win32/wide_text.h"
#include "support/temp_folder.h"
#include "child_process.h"

namespace ruduvive::testing {
namespace {

std::string ThisComputer() {
  wchar_t name[256] = {};
  DWORD length = 256;
  EXPECT_TRUE(GetComputerNameExW(ComputerNameDnsHostname, name, &length));
  return platform::NameComponentOf(platform::win32::Narrow(std::wstring(name, length)), 63);
}

// The id of a process that has ended.
DWORD GoneProcess() {
  ChildProcess child({L"guard"});
  EXPECT_TRUE(child.started());
  child.Finish();
  return child.id();
}

std::set<std::string> NamesIn(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(CopyLeftoversTest, RemovesOnlyTheTemporaryOfAGoneProcessOfThisComputer) {
  TempFolder temp;
  const std::string computer = ThisComputer();
  const std::string gone = std::to_string(GoneProcess());
  const std::string dead = ".kuvcopy." + computer + ".w" + gone + "-1.tmp";
  const std::set<std::string> staying = {
      ".kuvcopy." + computer + ".w" + std::to_string(GetCurrentProcessId()) + "-1.tmp",
      ".kuvcopy.other-" + computer + ".w" + gone + "-1.tmp",
      ".kuvcopy." + computer + "." + gone + "-1.tmp",
      ".kuvcopy" + gone + "-1.tmp",
  };
  WriteFile(temp.File(dead), "a copy");
  for (const std::string& name : staying) WriteFile(temp.File(name), "a copy");
  SetFileAttributesW(platform::win32::Widen(temp.File(dead)).c_str(), FILE_ATTRIBUTE_READONLY);

  platform::RemoveDeadCopyTemporaries(temp.File(""));

  EXPECT_EQ(NamesIn(temp), staying);
}

}  // namespace
}  // namespace ruduvive::testing
