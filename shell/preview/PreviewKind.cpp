#include "shell/preview/PreviewKind.h"

#include "core/text/PathParts.h"

Text PictureTypes()
{
    return Text("jpg,jpeg,bmp,gif,tiff,tif,ico,cur,png");
}

PreviewKind ChoosePreviewKind(const Text& path, const Text& textTypes, const Text& mediaTypes)
{
    // Through QString: a trail byte of a double-byte character may look like a capital letter.
    const Text extension = Text::FromQString(ExtensionOf(path).toQString().toLower());
    if (extension.empty())
        return PreviewKind::None;
    if (CommaListContains(textTypes, extension))
        return PreviewKind::Text;
    if (CommaListContains(mediaTypes, extension))
        return PreviewKind::Media;
    if (CommaListContains(PictureTypes(), extension))
        return PreviewKind::Picture;
    return PreviewKind::None;
}
