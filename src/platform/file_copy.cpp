// The two kinds of copy the commands make, as plans for the per-OS copy.

#include "platform/file_copy.h"

#include "platform/file_primitives.h"

namespace platform {

OsStatus CopyFileWithStatus(const std::string& from, const std::string& to,
                            CopyProgress* progress) {
  // replaceMarked is left unset, so a target with the read-only mark is refused.
  return primitives::CopyWithPlan(
             from, to, {.verify = primitives::Verify::kThroughCache, .progress = progress})
      .On(to);
}

OsStatus ReplaceFileFromCopy(const std::string& from, const std::string& to,
                             CopyProgress* progress) {
  // replaceMarked admits a marked target, durable gets the copy onto the disk before the swap, and
  // keepPlace retains what belongs to the target, such as its owner. The compare uses kFromShare
  // here, not kThroughCache.
  return primitives::CopyWithPlan(from, to,
                                  {.replaceMarked = true,
                                   .durable = true,
                                   .keepPlace = true,
                                   .verify = primitives::Verify::kFromShare,
                                   .progress = progress})
      .On(to);
}

}  // namespace platform
