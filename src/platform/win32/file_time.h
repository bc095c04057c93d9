#pragma once
// FILETIME (100 ns ticks since 1601) against whole seconds since the Unix epoch.

#include <windows.h>

#include <cstdint>

namespace platform::win32 {

// Sub-seconds are cut (towards the past).
std::int64_t ToUnixSeconds(const FILETIME& time);
FILETIME FromUnixSeconds(std::int64_t seconds);

}  // namespace platform::win32
