#pragma once
// Paths typed by the user or kept in settings may use "\" the Windows way; on this system the
// separator is "/". The conversion works on characters, never on bytes: a GB18030 trail byte
// can have the value of "\".

#include "core/text/Text.h"

// Every "\" character turned into "/".
Text WithForwardSlashes(const Text& path);

// A typed path with the home folder written as "~" ("~" alone or "~/…"); any other path is
// returned as it is.
Text ExpandTypedHome(const Text& typed);

// The path without trailing separators (the root "/" stays).
Text WithoutTrailingSlash(const Text& path);

// A folder or path from a column's settings as every run reads it, preview and execute alike:
// "\" read as "/" and a leading "~" as the home folder.
Text TypedPath(const Text& typed);

// TypedPath without trailing separators: a folder a column puts items into.
Text TypedFolder(const Text& typed);
