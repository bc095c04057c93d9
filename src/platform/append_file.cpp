// Appending to a file in place, the same sequence on every platform, over the steps of
// file_primitives.h.

#include "platform/file_primitives.h"
#include "platform/file_system.h"

namespace platform {

OsStatus AppendToFile(const std::string& path, const std::string& bytes) {
  primitives::OpenFile file;
  std::uint64_t size = 0;
  if (OsStatus opened = primitives::OpenAtEnd(path, file, size); !opened) return opened.On(path);
  OsStatus status = file.Write(bytes);
  if (status) status = file.Flush();
  // A part of the bytes left at the end would join the next record: it goes again.
  if (!status && primitives::CutBack(file, size)) file.Flush();
  OsStatus closed = file.Close();
  return (status ? closed : status).On(path);
}

}  // namespace platform
