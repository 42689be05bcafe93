#pragma once
// Which previewer suits a list item: the text reader, the media player or the image viewer,
// chosen by the item's extension.

#include "core/text/Text.h"

enum class PreviewKind { None, Text, Media, Picture };

// The extensions the image viewer shows, whatever the settings say.
Text PictureTypes();  // "jpg,jpeg,bmp,gif,tiff,tif,ico,cur,png"

// The kind for a path: its lower-cased extension looked up in the text types, then the media
// types, then the picture types; the first list that holds it wins. Entries are compared
// exactly, so a list entry written in capitals never matches.
PreviewKind ChoosePreviewKind(const Text& path, const Text& textTypes, const Text& mediaTypes);
