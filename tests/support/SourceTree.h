#pragma once
// The project's source tree, for tests that read fixtures from tests/fixtures/.

#include <filesystem>

// ZB_SOURCE_DIR from the environment when set, else the tree the tests were built from.
std::filesystem::path SourceTree();

// SourceTree()/tests/fixtures/<relative>.
std::filesystem::path FixturePath(const std::filesystem::path& relative);
