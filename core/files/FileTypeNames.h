#pragma once
// The description of a file's type from the shared MIME database, by extension.
// Looked up once per extension and kept for the life of the program; any thread may ask.

#include "core/text/Text.h"

// "文件夹" for a folder; "未知文件类型" for no extension or one the database does not know.
Text FileTypeName(const Text& extension, bool isFolder);

// The same text, interned: the pointer stays valid until the program ends.
const Text* InternedFileTypeName(const Text& extension, bool isFolder);
