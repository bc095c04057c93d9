/*
 * Makes entries of known type, mode, name and times in a temporary folder and checks what
 * ReadFileStatus reports. Each AttributeCase brings its own maker, so one test body serves files,
 * folders, FIFOs and links. The whole attribute word is compared, so a flag too many fails like a
 * missing one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "platform/file_fixtures.h"
#include "platform/file_status.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

using namespace platform;

struct AttributeCase {
  const char* what;
  const char* name;
  // Gets the full path to create. An ASSERT inside it leaves only the maker: the test is marked
  // failed but its body runs on.
  std::function<void(const std::string&)> make;
  unsigned attributes;
};

void PrintTo(const AttributeCase& c, std::ostream* out) { *out << c.what; }

void MakeFile(const std::string& path, mode_t mode) {
  WriteFile(path, "x");
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

class AttributeTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeTest, FollowsFromTypeModeAndName) {
  TempFolder temp;
  std::string path = temp.File(GetParam().name);
  GetParam().make(path);

  auto status = ReadFileStatus(path);

  ASSERT_TRUE(status) << path;
  EXPECT_EQ(status->attributes, GetParam().attributes) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AttributeTest,
    ::testing::Values(
        AttributeCase{"writable file", "plan.xls", [](auto& p) { MakeFile(p, 0644); }, 0},
        AttributeCase{"owner may write", "plan.xls", [](auto& p) { MakeFile(p, 0200); }, 0},
        AttributeCase{"no write bit", "plan.xls", [](auto& p) { MakeFile(p, 0444); },
                      kAttrReadOnly},
        AttributeCase{"dot name", ".plan.xls", [](auto& p) { MakeFile(p, 0644); }, kAttrHidden},
        AttributeCase{"folder", "share",
                      [](auto& p) { std::filesystem::create_directory(PathOf(p)); },
                      kAttrDirectory},
        AttributeCase{"fifo", "pipe", [](auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
                      kAttrSystem},
        AttributeCase{"link to a read-only file", "link.xls",
                      [](auto& p) {
                        // A link's own mode on Linux is 0777, so the expected read-only flag can
                        // only come from the target.
                        MakeFile(p + ".target", 0444);
                        std::filesystem::create_symlink(PathOf(p + ".target"), PathOf(p));
                      },
                      kAttrReadOnly}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Googletest allows only letters, digits and underscores here: "no write bit" becomes
      // "no_write_bit".
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(FileStatusTimesTest, WholeSecondsAndModeBits) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  WriteFile(file, "12345");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  // Access time first, then modification. Both fractions would round up, so the whole seconds
  // expected below show that they are cut off.
  const struct timespec times[2] = {{1500000000, 999999999}, {1600000000, 500000000}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

  auto status = ReadFileStatus(file);

  ASSERT_TRUE(status);
  EXPECT_EQ(status->accessed, 1500000000);
  EXPECT_EQ(status->modified, 1600000000);
  // Permission bits alone: the raw st_mode of this regular file would be 0100640.
  EXPECT_EQ(status->mode, 0640u);
  EXPECT_EQ(status->size, 5u);
  EXPECT_EQ(status->created, 0);
}

}  // namespace
}  // namespace ruduvive::testing
