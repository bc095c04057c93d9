/*
 * Reads the four locale variables and hands them to LanguagesOf for the result; an unset one
 * arrives empty, like one set to nothing.
 */
#include "platform/user_languages.h"

#include <cstdlib>

namespace platform {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::vector<std::string> UserLanguages() {
  return LanguagesOf(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"),
                     Variable("LANGUAGE"));
}

}  // namespace platform
