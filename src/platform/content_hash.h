#pragma once
// A fingerprint of a file's content, taken as its bytes go by, for telling whether a copy
// read back holds what was read from its source. Fast rather than secret: it catches
// what a disk, a network or a server gets wrong (a flipped byte, a lost or a repeated
// block, a short file), not what somebody makes to collide on purpose.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class ContentHash {
 public:
  ContentHash();

  // The bytes that follow those added so far; a file may come in chunks of any size.
  void Add(std::string_view bytes);
  // `count` zero bytes: a hole of a sparse file, which reads back as zeros.
  void AddZeros(std::uint64_t count);
  // The fingerprint of everything added; adding more afterwards goes on from there.
  std::uint64_t Value() const;

 private:
  static constexpr std::size_t kStripe = 32;  // four lanes of eight bytes
  void AddStripes(const unsigned char* bytes, std::size_t stripes);

  std::uint64_t lanes_[4];
  unsigned char pending_[kStripe];
  std::size_t pendingSize_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace platform
