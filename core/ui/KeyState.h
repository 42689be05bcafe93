#pragma once
// Modifier-key state for handlers that change what a click does when Ctrl is held.

// Virtual-key number that callers pass for the Ctrl key.
constexpr int kVirtualKeyControl = 17;
constexpr int kVirtualKeyShift = 16;
constexpr int kVirtualKeyAlt = 18;

// Whether the key (Ctrl, Shift or Alt by their virtual-key numbers) is held now. Reads the
// keyboard state from the window system; pumps no events. Other keys read as not held.
bool IsKeyDown(int virtualKey);
