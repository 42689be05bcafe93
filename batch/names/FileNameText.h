#pragma once
// Checks and repairs of a computed file name.

#include "core/text/Text.h"

// The sanitiser of menu item 非法文件名转为合法: each of \ / : * ? | < > becomes its full-width
// form, double quotes are removed, then CR LF pairs and every CR, LF and TAB; with cutTo200
// only the first 200 characters stay, with trim leading and trailing spaces go.
Text SanitiseFileName(const Text& text, bool cutTo200 = false, bool trim = false);

// Whether a computed name can name an item of a folder: free of separators ("/" and
// "\"), NUL, CR and LF, and neither "." nor "..". A name that fails would move the item
// elsewhere or cannot be created.
bool IsSafeFileName(const Text& name);
