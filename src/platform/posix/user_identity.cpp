#include "platform/user_identity.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace platform {

// The full name is the first comma-separated part of the account's comment field, as
// finger and chfn keep it.
UserIdentity CurrentUser() {
  UserIdentity user;
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    user.login = found->pw_name;
    if (found->pw_gecos != nullptr) {
      std::string comment = found->pw_gecos;
      user.fullName = comment.substr(0, comment.find(','));
    }
  }
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) == 0) user.host = host;
  return user;
}

}  // namespace platform
