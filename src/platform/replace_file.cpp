// Writing a whole file: in place, or through a temporary so that a crash, a kill or a
// full disk leaves the old or the new content and never a torn file. The same sequence
// on every platform, over the steps of file_primitives.h.

#include "platform/file_primitives.h"
#include "platform/file_system.h"
#include "platform/path_text.h"

namespace platform {
namespace {

using primitives::OpenFile;
using primitives::Target;

// Writes the temporary completely and durably; it is closed in every case.
OsStatus FillTemporary(OpenFile& file, const std::string& bytes, const Target& target) {
  OsStatus status = file.Write(bytes);
  if (status && target.exists) status = primitives::KeepBits(file, target);
  if (status) status = file.Flush();
  OsStatus closed = file.Close();
  return status ? closed : status;
}

// The one case in which the file may be rewritten in place: the folder's rights forbid
// creating the temporary, but the file itself is there and may be written. Refusing
// would stop every save in such a folder, so a caller that allows it has the file
// written the only way left, and a failure after it was emptied says that its content
// may be incomplete.
bool RewriteInPlaceInstead(const Target& target, int createError, InPlace inPlace) {
  return inPlace == InPlace::kWhenFolderRefusesTemporary && target.exists &&
         primitives::IsFolderRefusal(createError);
}

OsStatus WhenTemporaryRefused(const Target& target, const std::string& bytes, int error,
                              InPlace inPlace) {
  if (RewriteInPlaceInstead(target, error, inPlace)) {
    OsStatus inPlace = WriteFileInPlace(target.path, bytes);
    if (inPlace || FailedAtOpen(inPlace)) return inPlace;
    OsStatus incomplete = OsStatus::Failed(OsFailure::kRewriteInPlace, kRewriteInPlaceCall,
                                           inPlace.error);
    return incomplete.On(target.path);
  }
  OsFailure kind = primitives::IsDiskFull(error) ? OsFailure::kCreateTemporary : OsFailure::kOpen;
  const char* call = kind == OsFailure::kCreateTemporary ? kCreateTemporaryCall : kOpenFileCall;
  return OsStatus::Failed(kind, call, error).On(TemporaryFor(target.path));
}

}  // namespace

OsStatus WriteFileInPlace(const std::string& path, const std::string& bytes) {
  OpenFile file;
  if (OsStatus opened = primitives::OpenEmptied(path, file); !opened) return opened.On(path);
  OsStatus status = file.Write(bytes);
  OsStatus closed = file.Close();
  return (status ? closed : status).On(path);
}

OsStatus WriteNewFile(const std::string& path, const std::string& bytes, Visibility visibility) {
  int error = 0;
  OpenFile file = primitives::CreateNew(path, error, visibility == Visibility::kHidden);
  if (!file.valid()) return OsStatus::Failed(OsFailure::kOpen, kOpenFileCall, error).On(path);
  OsStatus status = file.Write(bytes);
  OsStatus closed = file.Close();
  return (status ? closed : status).On(path);
}

OsStatus WriteNewFileWhole(const std::string& path, const std::string& bytes,
                           Visibility visibility) {
  const std::string temporary = CopyTemporaryFor(path, primitives::CopyWriter(), 1);
  primitives::RemoveEvenIfReadOnly(temporary);  // this process's own, from an earlier try
  if (OsStatus written = WriteNewFile(temporary, bytes, visibility); !written) {
    return written.On(path);
  }
  int error = 0;
  const primitives::NamedAnew named = primitives::NameAnew(temporary, path, error);
  primitives::RemoveEvenIfReadOnly(temporary);  // a link's first name, or nothing
  switch (named) {
    case primitives::NamedAnew::kNamed: return OsStatus::Ok();
    case primitives::NamedAnew::kUnsupported: return WriteNewFile(path, bytes, visibility);
    case primitives::NamedAnew::kTaken:
    case primitives::NamedAnew::kFailed: break;
  }
  return OsStatus::Failed(OsFailure::kOpen, kOpenFileCall, error).On(path);
}

OsStatus ReplaceFileContent(const std::string& requestedPath, const std::string& bytes,
                            InPlace inPlace) {
  const Target target = primitives::InspectTarget(requestedPath);
  // A target that nobody may write (or a folder) stays as it is, as it would where the
  // file is rewritten in place.
  if (target.refusal != 0) {
    return OsStatus::Failed(OsFailure::kOpen, kOpenFileCall, target.refusal).On(target.path);
  }

  const std::string temporary = TemporaryFor(target.path);
  primitives::RemoveEvenIfReadOnly(temporary);  // a temporary left by an earlier crash
  int createError = 0;
  OpenFile file = primitives::CreateNew(temporary, createError);
  if (!file.valid()) return WhenTemporaryRefused(target, bytes, createError, inPlace);

  OsStatus status = FillTemporary(file, bytes, target);
  if (status) status = primitives::RenameOver(temporary, target.path);
  if (!status) {
    primitives::RemoveEvenIfReadOnly(temporary);
    return status.On(target.path);
  }
  // Once renamed the new content is in place; making the rename itself durable is
  // worth trying, and some file systems refuse it, so it is no failure of the save.
  primitives::FlushFolderOf(target.path);
  return OsStatus::Ok();
}

}  // namespace platform
