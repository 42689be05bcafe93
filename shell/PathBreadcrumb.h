#pragma once
// The segments of the breadcrumb path bar: each shows one part of the path (followed by its
// separator, except the last; the first always has it, so the root "/" stays visible) and keeps
// the path from the start up to and including that part, which a click on it goes to.
//
// An FTP path keeps its scheme and host together in the first segment ("FTP://host/"). The path
// bar shows the tree's node paths, which for FTP carry the address alone, never a password.

#include "core/text/Text.h"

#include <vector>

struct BreadcrumbSegment {
    Text caption;   // the part and its separator
    Text path;      // the path up to and including the part
    int width = 0;  // in pixels: 8.5 per byte, plus 1 per byte that is not a common CJK ideograph
};

// Empty for an empty path (the bar then keeps what it shows).
std::vector<BreadcrumbSegment> BreadcrumbSegments(const Text& path);
