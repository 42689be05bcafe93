#include "panels/ui/BrowseFolderIntoEditBox.h"

#include "core/ui/EditBoxText.h"
#include "core/ui/FolderPicker.h"

void BrowseFolderIntoEditBox(QWidget* editBox, const Text& title, const FolderChooser& choose)
{
    const Text initial = EditBoxText(editBox);
    const Text chosen = choose ? choose(initial, title) : BrowseForFolder(initial, title);
    if (!chosen.empty())
        SetEditBoxText(editBox, chosen);
}
