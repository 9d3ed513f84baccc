"""What an AT-SPI client other than Orca finds in keypane and does to it, through libatspi (gi): the
objects of its tree and their states, and edits of its texts.

Each function takes keypane's application object (application()) and answers in plain values.
"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def application(name="keypane"):
    """keypane's application object on the accessibility bus, or None."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def objects(root, depth=0):
    """(object, depth) for every object below root, depth first."""
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is None:
            continue
        yield child, depth
        if depth < 40:
            yield from objects(child, depth + 1)


def describe(obj):
    return "%s '%s'" % (obj.get_role_name(), obj.get_name())


def showing_inside_hidden(app):
    """The objects that say they are SHOWING while an object they are in does not."""
    found = []

    def visit(obj, parent_showing):
        for i in range(obj.get_child_count()):
            child = obj.get_child_at_index(i)
            if child is None:
                continue
            showing = child.get_state_set().contains(Atspi.StateType.SHOWING)
            if showing and not parent_showing:
                found.append(describe(child))
            visit(child, showing and parent_showing)

    visit(app, True)
    return found


def notifications(app):
    """The names of the notifications in the tree."""
    return [obj.get_name() for obj, _ in objects(app) if obj.get_role() == Atspi.Role.NOTIFICATION]


def find(app, role, name):
    for obj, _ in objects(app):
        if obj.get_role() == role and obj.get_name() == name:
            return obj
    return None


def text_of(obj):
    return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))


def set_text(obj, text):
    """EditableText.SetTextContents; what the call answered (Qt's bridge answers True whatever
    happened, or an error when it has no edits for the object)."""
    try:
        return Atspi.EditableText.set_text_contents(obj, text)
    except Exception as error:  # an error reply from the program
        return "error: %s" % error


def insert_text(obj, offset, text):
    try:
        return Atspi.EditableText.insert_text(obj, offset, text, len(text))
    except Exception as error:
        return "error: %s" % error
