#pragma once
// The family name of a font file, read with fontconfig (which reads the file with FreeType).

#include "core/text/Text.h"

// The font's family name, the Chinese one when the font carries one (mainland Chinese first,
// then any other Chinese), else the English one, else the first it names. A path that does not
// name an existing file is looked up by its file name among the fonts the system knows.
// Empty when the file is not a font.
Text FontNameFromFile(const std::string& fsPath);
