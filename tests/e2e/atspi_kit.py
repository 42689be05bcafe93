"""What the end-to-end scripts share for reading the running program through the accessibility
bus."""
import subprocess
import sys
import time

import pyatspi


def find(node, predicate, depth=0):
    """The first node below `node` (itself included) for which predicate holds, or None."""
    if node is None or depth > 40:
        return None
    try:
        if predicate(node):
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), predicate, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def application(app_name):
    """The program's application node on the bus, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    return find(desktop, lambda n: n.getRole() == pyatspi.ROLE_APPLICATION and app_name in (n.name or ""))


def click(node):
    """Clicks the middle of the node with xdotool's mouse."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def wait_for(what, lookup):
    """What lookup finds within 20 s; else says what was not found and ends the script with 1."""
    for _ in range(100):
        found = lookup()
        if found is not None:
            return found
        time.sleep(0.2)
    print(what + " not found")
    sys.exit(1)
