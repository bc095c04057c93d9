#pragma once
// The folder the desk was started in, which holds its working area. The desk works there
// or nowhere: when the system cannot give that folder, the desk must not fall back on
// whatever folder it finds itself in.

#include <string>

#include "platform/os_status.h"

namespace platform {

struct StartFolder {
  // The folder as the system names it: the start folder, or where the system put the
  // process instead; "." when the system names none.
  std::string shown = ".";
  // Failed: the start folder cannot be had (deleted, out of reach, a path the system
  // cannot hold).
  OsStatus status;
  // Windows under Wine: Wine could not open the start folder (a path beyond 260
  // characters, a folder of no drive) and started the process in the Windows folder.
  bool putInSystemFolder = false;

  bool ok() const { return status.ok() && !putInSystemFolder; }
};

StartFolder FindStartFolder();

}  // namespace platform
