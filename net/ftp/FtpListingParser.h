#pragma once
// Reading the text a server sends for LIST (the Unix "ls -l" form and the DOS form) and for
// MLSD into entries. Lines that fit no form, "." and "..", and names that cannot be a path
// segment are left out.

#include "net/ftp/FtpEntry.h"

#include <optional>
#include <string_view>
#include <vector>

enum class FtpListingFormat { List, Mlsd };

// `now` decides the year of Unix lines that give a time instead of a year (such dates lie within
// the last half year, so a date later than tomorrow belongs to the year before).
std::vector<FtpEntry> ParseFtpListing(std::string_view data, FtpListingFormat format,
                                      FtpNameEncoding encoding, const QDateTime& now);

// One line of each form; nothing when the line does not fit.
std::optional<FtpEntry> ParseUnixListLine(std::string_view line, FtpNameEncoding encoding,
                                          const QDateTime& now);
std::optional<FtpEntry> ParseDosListLine(std::string_view line, FtpNameEncoding encoding);
std::optional<FtpEntry> ParseMlsdLine(std::string_view line, FtpNameEncoding encoding);
