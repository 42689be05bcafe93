#pragma once
// The font family the desktop uses for Chinese text (fontconfig's choice for a sans-serif face in
// the zh-cn language), the default font of whatever shows or draws Chinese text: the text reader,
// the picture watermark, printed reports.

#include <string>

// The family's name in UTF-8, "Sans" when fontconfig finds none; asked once per run.
const std::string& DesktopCjkFontFamily();
