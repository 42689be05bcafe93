#pragma once
// The user's library of named expressions ("自定义正则.txt" in the program's data folder, GBK
// text, one "name::expression" a line, comment lines starting with "'") and the built-in list
// of classic expressions that follows it in the assistant's quick-insert box.

#include "core/text/Text.h"

#include <string>
#include <vector>

struct ClassicExpression {
    Text name;
    Text expression;  // empty for a category line such as "【网页】"
};

Text LibraryFileName();  // "自定义正则.txt"

// The library written when the file does not exist: 20 lines joined by CR LF.
Text LibraryTemplate();

// CR LF, then the built-in classic expressions joined by CR LF.
Text ClassicExpressionList();

// The items of the quick-insert box for the library text: "【自定义正则】", the library's entries
// (comment and blank lines that end with CR LF left out), then the built-in list.
std::vector<ClassicExpression> ParseExpressionLibrary(const Text& libraryText);

// Reads the library in `folder`, first writing the template there (through a temporary file)
// when the file is missing. A library that cannot be written or read counts as empty.
std::vector<ClassicExpression> LoadExpressionLibrary(const std::string& folder);
