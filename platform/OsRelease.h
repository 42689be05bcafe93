#pragma once
// The name of the running system, read from os-release (the freedesktop file that every current
// Linux distribution ships), for the places that report or test the system version.

#include <string>

namespace platform {

// The system's display name (PRETTY_NAME, else NAME and VERSION) from /etc/os-release or
// /usr/lib/os-release. major and minor receive the numbers of VERSION_ID ("12" gives 12 and 0,
// "22.04" gives 22 and 4; missing numbers give 0). Returns "" and leaves major and minor alone
// when no file can be read or it names no system.
std::string OsVersionText(int& major, int& minor);

// The same from one given file (for tests and unusual layouts).
std::string OsVersionTextFromFile(const std::string& path, int& major, int& minor);

}  // namespace platform
