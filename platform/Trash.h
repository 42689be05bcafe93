#pragma once
// Deleting to the desktop's trash (the freedesktop trash folder: the user's own on the home
// volume, the volume's .Trash/$UID or .Trash-$UID elsewhere), so that the user can take an item
// back. The item is renamed into the trash, never copied: when it cannot be moved there (an
// unwritable trash, another volume without one), nothing is deleted.

#include <string>

// Moves the item at the real path `fsPath` to the trash; false when it stays where it was.
bool MoveToTrash(const std::string& fsPath);
