#pragma once
// The image viewer's walk through the file list: the next or previous row that holds a picture
// the viewer shows, wrapping around the list's ends.

class FileListAccess;

// The row after (or before, when backwards) `current` whose full path is local and whose
// extension is a picture type; the walk wraps around once and may come back to `current`.
// -1 when no row qualifies.
int NeighbourPictureRow(const FileListAccess& list, int current, bool backwards);
