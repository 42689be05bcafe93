#pragma once
// The two help pages on regular expressions that the assistant and the main window's help menu
// write into the program's data folder and open: a beginners' tutorial (an HTML page, UTF-8 with
// a byte-order mark) and an article on syntax, replacements and options (GBK plain text).

#include <string>

enum class RegexHelpPage { Primer, Article };

// "正则表达式30分钟入门教程.htm" or "揭开正则表达式的神秘面纱.txt".
std::string RegexHelpPageFileName(RegexHelpPage page);

// The page's bytes exactly as written.
std::string RegexHelpPageBytes(RegexHelpPage page);

// Writes the page into `folder` (through a temporary file, replacing an older copy) and returns
// its path; empty when it could not be written.
std::string WriteRegexHelpPage(RegexHelpPage page, const std::string& folder);

// Writes the page into `folder` and opens it with the desktop's program for its type. Nothing is
// opened or reported when it cannot be written.
void OpenRegexHelpPage(RegexHelpPage page, const std::string& folder);
