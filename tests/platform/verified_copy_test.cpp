// A copy is read back before it takes its destination's place: one that holds other
// than its source (a byte changed behind the copy's back, as a failing disk or share
// would) fails as differing, and leaves the destination with its old content and no
// temporary beside it. For both kinds of copy, with the byte at the start, in the middle
// of a later chunk and at the very end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "platform/file_copy.h"
#include "support/fail_call.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;

// Several chunks of every copy path, and not a multiple of any of them.
constexpr std::size_t kSize = (3 << 20) + 5;

// Flips the byte at `offset` of the one copy temporary in `folder`.
void FlipByteOfTemporary(const fs::path& folder, std::size_t offset) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(".kuvcopy.", 0) != 0) continue;
    std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    char byte = 0;
    file.get(byte);
    file.seekp(static_cast<std::streamoff>(offset));
    file.put(static_cast<char>(byte ^ 0x01));
    return;
  }
  ADD_FAILURE() << "no copy temporary in " << folder;
}

struct DifferCase {
  const char* name;
  std::size_t offset;
  bool throughBuffer;  // as between two file systems, where the copy's read is fingerprinted
};

void PrintTo(const DifferCase& c, std::ostream* out) { *out << c.name; }

class VerifiedCopyTest : public ::testing::TestWithParam<DifferCase> {};

TEST_P(VerifiedCopyTest, ACopyThatReadsBackOtherwiseFailsAndLeavesTheDestination) {
  using Copy = platform::OsStatus (*)(const std::string&, const std::string&,
                                      platform::CopyProgress*);
  for (Copy copy : {Copy(platform::CopyFileWithStatus), Copy(platform::ReplaceFileFromCopy)}) {
    TempFolder temp;
    const std::string source = temp.File("source.bin"), destination = temp.File("copy.bin");
    std::string content(kSize, 'c');
    for (std::size_t i = 0; i < content.size(); i += 4093) content[i] = static_cast<char>(i);
    WriteFile(source, content);
    WriteFile(destination, "old");
    std::unique_ptr<FailCall> noKernelCopy;
    if (GetParam().throughBuffer) {
      noKernelCopy = std::make_unique<FailCall>(Calls().copyData, 0, EXDEV);
    }
    // Once the content is in, before anything reads it back: on POSIX after the times
    // are given, on Windows (which gives them after the compare) as the read-back opens.
#ifdef _WIN32
    OnCall corrupt("CreateFileW", 1, ".kuvcopy.", platform::seam::When::kBefore,
                   [&] { FlipByteOfTemporary(temp.path(), GetParam().offset); });
#else
    OnCall corrupt(Calls().copyTimes, 1, ".kuvcopy.", platform::seam::When::kAfter,
                   [&] { FlipByteOfTemporary(temp.path(), GetParam().offset); });
#endif

    platform::OsStatus status = copy(source, destination, nullptr);

    EXPECT_TRUE(status.differs()) << status.Describe();
    EXPECT_EQ(ReadFile(destination), "old");
    EXPECT_EQ(ReadFile(source), content);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 2)
        << "the temporary was left";
  }
}

const DifferCase kDifferCases[] = {
    {"FirstByte", 0, false},
    {"InALaterChunk", (2 << 20) + 77, false},
    {"LastByte", kSize - 1, false},
#ifndef _WIN32
    {"FirstByteThroughBuffer", 0, true},
    {"LastByteThroughBuffer", kSize - 1, true},
#endif
};

INSTANTIATE_TEST_SUITE_P(Places, VerifiedCopyTest, ::testing::ValuesIn(kDifferCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
