#pragma once
// Keeps popup menus inside the free area of their screen. Qt places a menu against the whole
// screen on some desktops, so a menu opened low on a small screen (a sub-menu beside an item near
// the bottom) can reach under a panel or past the edge.

class QMenu;

// From now on the menu and every sub-menu it holds are moved into their screen's available area
// whenever they show; a menu taller than that area starts at its top.
void KeepMenuOnScreen(QMenu* menu);
