#pragma once
// Deleting to the desktop's trash (the freedesktop trash folder), so that the user can take an
// item back. When the item cannot be moved there, nothing is deleted.

#include <string>

// Moves the item at the real path `fsPath` to the trash; false when it stays where it was.
bool MoveToTrash(const std::string& fsPath);
