#include "shell/preview/NeighbourPicture.h"

#include "batch/run/FileListAccess.h"
#include "core/text/FtpPathText.h"
#include "shell/preview/PreviewKind.h"

namespace {

bool IsPictureRow(const FileListAccess& list, int row)
{
    const Text path = RowFullPath(list, row);
    return !IsFtpPath(path) && ChoosePreviewKind(path, Text(), Text()) == PreviewKind::Picture;
}

// The first picture row strictly after (before) `start`, walking to the list's end (start).
int FirstPictureFrom(const FileListAccess& list, int start, bool backwards)
{
    if (backwards) {
        for (int row = start - 1; row >= 0; --row)
            if (IsPictureRow(list, row))
                return row;
    } else {
        for (int row = start + 1; row < list.RowCount(); ++row)
            if (IsPictureRow(list, row))
                return row;
    }
    return -1;
}

}  // namespace

int NeighbourPictureRow(const FileListAccess& list, int current, bool backwards)
{
    const int rowCount = list.RowCount();
    const int end = backwards ? rowCount : -1;  // where a walk from the far end starts
    int start = current;
    if (backwards && start < 1)
        start = rowCount;
    else if (!backwards && start >= rowCount - 1)
        start = -1;
    const int found = FirstPictureFrom(list, start, backwards);
    if (found >= 0 || start == end)
        return found;
    return FirstPictureFrom(list, end, backwards);
}
