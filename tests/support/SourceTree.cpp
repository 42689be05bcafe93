#include "SourceTree.h"

#include <cstdlib>

std::filesystem::path SourceTree()
{
    if (const char* root = std::getenv("ZB_SOURCE_DIR"); root && *root)
        return root;
    return ZB_SOURCE_TREE;
}

std::filesystem::path FixturePath(const std::filesystem::path& relative)
{
    return SourceTree() / "tests" / "fixtures" / relative;
}
