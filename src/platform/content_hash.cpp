// Four independent lanes, each fed every fourth eight-byte word, multiplied and rotated:
// the lanes keep the processor's multipliers busy side by side, so hashing runs at
// several gigabytes a second, well above any disk's rate; the finish folds them together
// with the length and the last bytes, and mixes the result so that one flipped bit
// changes about half the fingerprint's bits.

#include "platform/content_hash.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Large odd constants with well-spread bits.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

constexpr std::uint64_t RotateLeft(std::uint64_t value, int bits) {
  return (value << bits) | (value >> (64 - bits));
}

// Little-endian on every platform the desk runs on; memcpy keeps unaligned reads legal.
std::uint64_t WordAt(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
  return RotateLeft(lane + word * kPrime2, 31) * kPrime1;
}

std::uint64_t Fold(std::uint64_t hash, std::uint64_t lane) {
  return (hash ^ Round(0, lane)) * kPrime1 + kPrime4;
}

std::uint64_t Avalanche(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  return hash ^ (hash >> 32);
}

// Zeros for AddZeros, a stripe-multiple long.
constexpr std::size_t kZerosChunk = 64 << 10;
const unsigned char kZeros[kZerosChunk] = {};

}  // namespace

ContentHash::ContentHash()
    : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0ull - kPrime1}, pending_{} {}

void ContentHash::AddStripes(const unsigned char* bytes, std::size_t stripes) {
  std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (std::size_t i = 0; i < stripes; ++i, bytes += kStripe) {
    a = Round(a, WordAt(bytes));
    b = Round(b, WordAt(bytes + 8));
    c = Round(c, WordAt(bytes + 16));
    d = Round(d, WordAt(bytes + 24));
  }
  lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
}

void ContentHash::Add(std::string_view text) {
  auto bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t size = text.size();
  length_ += size;
  if (pendingSize_ > 0) {
    const std::size_t taken = std::min(size, kStripe - pendingSize_);
    std::memcpy(pending_ + pendingSize_, bytes, taken);
    pendingSize_ += taken;
    bytes += taken;
    size -= taken;
    if (pendingSize_ < kStripe) return;
    AddStripes(pending_, 1);
    pendingSize_ = 0;
  }
  AddStripes(bytes, size / kStripe);
  const std::size_t rest = size % kStripe;
  std::memcpy(pending_, bytes + size - rest, rest);
  pendingSize_ = rest;
}

void ContentHash::AddZeros(std::uint64_t count) {
  while (count > 0) {
    const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, kZerosChunk));
    Add(std::string_view(reinterpret_cast<const char*>(kZeros), chunk));
    count -= chunk;
  }
}

std::uint64_t ContentHash::Value() const {
  std::uint64_t hash = RotateLeft(lanes_[0], 1) + RotateLeft(lanes_[1], 7) +
                       RotateLeft(lanes_[2], 12) + RotateLeft(lanes_[3], 18);
  for (std::uint64_t lane : lanes_) hash = Fold(hash, lane);
  hash += length_;
  std::size_t at = 0;
  for (; at + 8 <= pendingSize_; at += 8) {
    hash = RotateLeft(hash ^ Round(0, WordAt(pending_ + at)), 27) * kPrime1 + kPrime4;
  }
  for (; at < pendingSize_; ++at) {
    hash = RotateLeft(hash ^ (pending_[at] * kPrime5), 11) * kPrime1;
  }
  return Avalanche(hash);
}

}  // namespace platform
