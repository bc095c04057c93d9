#pragma once
// A file of 1 GiB with a few blocks of data at known offsets and holes between, and the
// checks that a copy of it is the same file with its holes kept.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace ruduvive::testing {

inline constexpr off_t kSparseSize = off_t{1} << 30;
inline constexpr std::size_t kBlock = 4096;
// Where the sparse file holds data: its first block, two in the middle (one not
// aligned to a block) and its last.
inline const off_t kDataAt[] = {0, 100 << 20, (512 << 20) + 7, kSparseSize - off_t{kBlock}};

inline std::string BlockFor(off_t offset) {
  std::string block(kBlock, '\0');
  for (std::size_t i = 0; i < kBlock; ++i) block[i] = static_cast<char>('a' + (offset + i) % 26);
  return block;
}

inline void MakeSparse(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  for (off_t at : kDataAt) {
    std::string block = BlockFor(at);
    ASSERT_EQ(pwrite(fd, block.data(), block.size(), at), static_cast<ssize_t>(block.size()));
  }
  ASSERT_EQ(ftruncate(fd, kSparseSize), 0);
  close(fd);
}

inline std::string BytesAt(const std::string& path, off_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  int fd = open(path.c_str(), O_RDONLY);
  ssize_t got = fd < 0 ? -1 : pread(fd, bytes.data(), length, offset);
  if (fd >= 0) close(fd);
  return got == static_cast<ssize_t>(length) ? bytes : "<unreadable>";
}

// The blocks on the disk of the file made by MakeSparse.
inline blkcnt_t BlocksOf(const std::string& path) {
  struct stat st = {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_blocks;
}

// The copy holds the same data where the sparse file does, zeros between, the same size,
// and no more than a few blocks beyond the source's `sourceBlocks` (a written-out hole
// is 2 million).
inline void ExpectSparseCopy(const std::string& copy, blkcnt_t sourceBlocks) {
  struct stat to = {};
  ASSERT_EQ(stat(copy.c_str(), &to), 0) << copy;
  EXPECT_EQ(to.st_size, kSparseSize);
  for (off_t at : kDataAt) EXPECT_EQ(BytesAt(copy, at, kBlock), BlockFor(at)) << "at " << at;
  EXPECT_EQ(BytesAt(copy, 300 << 20, kBlock), std::string(kBlock, '\0'));
  EXPECT_LE(to.st_blocks, sourceBlocks + 64) << "source " << sourceBlocks << " blocks";
}

}  // namespace ruduvive::testing
