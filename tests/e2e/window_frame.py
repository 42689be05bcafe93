#!/usr/bin/python3
"""Prints where an X window's frame and inside are on the screen, as the window manager placed
them: "FRAME_X FRAME_Y FRAME_W FRAME_H INSIDE_W INSIDE_H", the frame from the window manager's
_NET_FRAME_EXTENTS (no frame: the inside alone). Usage: window_frame.py WINDOW_ID"""
import sys

from Xlib import X, display

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 0))
geometry = window.get_geometry()
inside = window.translate_coords(d.screen().root, 0, 0)
x, y = -inside.x, -inside.y
left = right = top = bottom = 0
extents = window.get_full_property(d.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
if extents is not None and len(extents.value) == 4:
    left, right, top, bottom = extents.value
print(x - left, y - top, geometry.width + left + right, geometry.height + top + bottom,
      geometry.width, geometry.height)
