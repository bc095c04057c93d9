// Whatever stands under a record's name, planted or broken: reading it never hangs or
// fails, a desk never takes it for its own, and nothing but a regular file of this user
// that names this desk is ever removed.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "store/holder_record.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;

// One kind of bad entry. plant puts it at the path record; ownLine is the very line this desk
// would write, for cases that try to pass as its own.
struct Hostile {
  const char* name;
  std::function<void(const std::string& record, const std::string& ownLine)> plant;
};

void PrintTo(const Hostile& c, std::ostream* out) { *out << c.name; }

class HostileRecordTest : public ::testing::TestWithParam<Hostile> {
 protected:
  TempFolder temp_;
  CurrentDirectoryGuard cwd_{temp_.path()};
};

TEST_P(HostileRecordTest, IsReadWithoutHarmAndNeverTakenForOwn) {
  const std::string file = temp_.File("plan.txt");
  WriteFile(file, "content");
  const std::string record = HolderRecordPath(file);
  const std::string ownLine = FormatHolderRecord(ThisDesk({2027, 1, 5, 9, 30, 0}));
  GetParam().plant(record, ownLine);

  const Hold hold = ReadHold(file);  // a FIFO would hang a plain open here
  // An entry that cannot be understood still counts as a hold, so a broken record never makes the
  // file look free.
  EXPECT_NE(hold.kind, Hold::Kind::kNone);
  EXPECT_FALSE(IsThisDesksRecord(hold));
  EXPECT_TRUE(OtherLockFileBeside(file));
  RemoveOwnHolderRecord(file);
  // symlink_status looks at the entry itself; a plain exists would follow the link in
  // LinkToOwnRecord and report on its target.
  EXPECT_TRUE(fs::exists(fs::symlink_status(PathOf(record)))) << "removed what was not its own";
  // The name is taken, so nothing may be written over the entry or through it.
  EXPECT_FALSE(WriteHolderRecord(file, ThisDesk({})));
}

INSTANTIATE_TEST_SUITE_P(
    Planted, HostileRecordTest,
    ::testing::Values(
        Hostile{"Huge",
                [](const std::string& record, const std::string& ownLine) {
                  // The text begins with a valid line of this desk and goes on for 8 MiB, so a
                  // reader that judged by the beginning alone would take it for its own.
                  WriteFile(record, ownLine + std::string(8 << 20, 'x'));
                }},
        Hostile{"Binary",
                [](const std::string& record, const std::string&) {
                  std::string bytes;
                  // As 37 is odd, the products run through all 256 byte values, sixteen times in
                  // 4096 bytes, with NUL and line breaks among them.
                  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(i * 37);
                  WriteFile(record, bytes);
                }},
        Hostile{"NoSeparators",
                [](const std::string& record, const std::string&) {
                  WriteFile(record, std::string(3000, 'a'));
                }},
        Hostile{"LinkToOwnRecord",
                [](const std::string& record, const std::string& ownLine) {
                  // The target is a regular file of this user with the right line in it, so only
                  // the link itself tells it from a real record.
                  WriteFile(record + ".target", ownLine);
                  fs::create_symlink(PathOf(record + ".target"), PathOf(record));
                }},
        Hostile{"Fifo",
                [](const std::string& record, const std::string&) {
                  ASSERT_EQ(mkfifo(record.c_str(), 0666), 0);
                }},
        Hostile{"Folder",
                [](const std::string& record, const std::string&) {
                  // On POSIX a folder can be opened for reading and fails only at the read, so a
                  // successful open does not yet mean a usable record.
                  fs::create_directory(PathOf(record));
                  WriteFile(record + "/inside", "x");
                }},
        // Names this desk, but belongs to somebody else: planted.
        Hostile{"OtherUsersFile",
                [](const std::string& record, const std::string& ownLine) {
                  WriteFile(record, ownLine);
                  // Giving a file away normally takes root's rights on Linux, so this row needs a
                  // run that has them. A failed ASSERT leaves only the lambda, and the test body
                  // goes on.
                  ASSERT_EQ(chown(record.c_str(), 65534, 65534), 0);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
