#pragma once
// The font family the desktop uses for Chinese text (fontconfig's choice for a sans-serif face in
// the zh-cn language), for windows whose default font must show Chinese on any Linux desktop.

#include "core/text/Text.h"

// "Sans" when fontconfig finds no family.
Text DesktopCjkFontFamily();
