// An append never reaches through a link and never waits where a FIFO stands.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_system.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

TEST(AppendFilePosixTest, RefusesALinkAndAFifoInTheFilesPlace) {
  TempFolder temp;
  const std::string target = temp.File("elsewhere.txt");
  const std::string link = temp.File("list.txt");
  const std::string fifo = temp.File("fifo.txt");
  WriteFile(target, "somebody's\n");
  std::filesystem::create_symlink(PathOf(target), PathOf(link));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  EXPECT_TRUE(platform::FailedAtOpen(platform::AppendToFile(link, "row\n")));
  EXPECT_TRUE(platform::FailedAtOpen(platform::AppendToFile(fifo, "row\n")));
  EXPECT_EQ(ReadFile(target), "somebody's\n");
}

}  // namespace
}  // namespace ruduvive::testing
