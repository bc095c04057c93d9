#pragma once
// CopyFileExW as Windows carries it out, put in the table of OS calls for as long as the
// guard lives: Wine 8's CopyFileExW moves the data without ever calling its progress
// routine, so the reports of each chunk and a stop between two are seen only through
// this stand-in. It copies real files in chunks of `chunkBytes`; the routine hears of
// the stream's start and of every chunk; PROGRESS_CANCEL ends the copy with
// ERROR_REQUEST_ABORTED. What a cancelled copy wrote is left where it is (Windows
// removes it; a stopped copy keeps it), so that the caller's own clean-up shows.
//
//   CopyInChunks chunked(64 << 10, [](std::uint64_t done, std::uint64_t total) { ... });

#include <cstddef>
#include <cstdint>
#include <functional>

#include "support/fail_call.h"

namespace ruduvive::testing {

// Whether this process runs under Wine rather than Windows.
bool RunningUnderWine();

class CopyInChunks {
 public:
  // `afterChunk` runs on the copying thread once the routine has heard of a chunk.
  using AfterChunk = std::function<void(std::uint64_t done, std::uint64_t total)>;
  explicit CopyInChunks(std::size_t chunkBytes, AfterChunk afterChunk = {});
  ~CopyInChunks();
  CopyInChunks(const CopyInChunks&) = delete;
  CopyInChunks& operator=(const CopyInChunks&) = delete;

 private:
  ReplaceCall chunked_;
};

}  // namespace ruduvive::testing
