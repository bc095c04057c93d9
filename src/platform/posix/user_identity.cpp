#include "platform/user_identity.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The full name is the first comma-separated part of the account's comment field, as
// finger and chfn keep it.
UserIdentity LookUpUser() {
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

}  // namespace

// Looked up once per user the process runs as: a drop of thousands of files writes a
// record for each, and every lookup reads the account database again.
UserIdentity CurrentUser() {
  static std::mutex guard;
  static std::optional<std::pair<uid_t, UserIdentity>> known;
  const std::lock_guard<std::mutex> lock(guard);
  if (!known || known->first != geteuid()) known.emplace(geteuid(), LookUpUser());
  return known->second;
}

}  // namespace platform
