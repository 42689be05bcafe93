#pragma once
// Byte fixtures of ini files: the ini a build writes is compared with a file an earlier build
// wrote, so that a later build keeps the same bytes for the same state. Paths under a test's own
// folder are stored as %DIR%.
//
// To write the fixtures again (only when the ini is meant to change), run the test with
// ZB_REMAKE_INI_FIXTURE=1.

#include <filesystem>
#include <string>
#include <vector>

inline constexpr char kIniDirToken[] = "%DIR%";

// The fixture's bytes; under ZB_REMAKE_INI_FIXTURE the saved bytes are written as the fixture first.
std::string IniFixtureBytes(const std::filesystem::path& fixture, const std::string& saved);

std::string ReplaceEveryText(std::string text, const std::string& from, const std::string& to);

// The ini file's bytes with `dir` spelled %DIR%, and the reverse.
std::string IniWithDirToken(const std::filesystem::path& ini, const std::filesystem::path& dir);
void WriteIniFromFixture(const std::filesystem::path& ini, const std::string& fixture,
                         const std::filesystem::path& dir);

// The named sections of an ini text (UTF-8 names), in the order the text has them, joined as the
// ini joins lines; sections the text lacks are left out.
std::string IniSections(const std::string& ini, const std::vector<std::string>& utf8Names);

// The first line where two ini texts differ, readable ("the same lines" when none does).
std::string FirstIniDifference(const std::string& saved, const std::string& fixture);
