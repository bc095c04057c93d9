#pragma once
// Who runs this program and on which machine, as the system names them: what a record of
// a holder beside a shared file tells a colleague.

#include <string>

namespace platform {

struct UserIdentity {
  std::string login;     // the account's name
  std::string fullName;  // the person's name where the system keeps one, else empty
  std::string host;      // the machine's name
};

// Texts in UTF-8; a part the system does not give is empty.
UserIdentity CurrentUser();

}  // namespace platform
