#pragma once
// The texts of the two help pages, as UTF-8 lines (HelpPages.cpp gives them their encodings).

#include <string>
#include <string_view>

std::string_view RegexPrimerHtml();
std::string_view RegexArticleText();

// The lines joined by CR LF instead of LF, as the pages are written.
std::string CrLfLines(std::string_view lines);
