"""What the end-to-end scripts share for reading the running program through the accessibility
bus."""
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
