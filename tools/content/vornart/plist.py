"""XML property-list writer with a fixed key order and stable number formatting."""

from xml.sax.saxutils import escape

# No document type declaration: readers need none and must never fetch one.
HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n'


def _format_real(value):
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def _emit(value, depth, lines):
    pad = "    " * depth
    if isinstance(value, bool):
        lines.append(pad + ("<true/>" if value else "<false/>"))
    elif isinstance(value, int):
        lines.append(f"{pad}<integer>{value}</integer>")
    elif isinstance(value, float):
        lines.append(f"{pad}<real>{_format_real(value)}</real>")
    elif isinstance(value, str):
        lines.append(f"{pad}<string>{escape(value)}</string>")
    elif isinstance(value, dict):
        lines.append(pad + "<dict>")
        for key, item in value.items():
            lines.append(f"{pad}    <key>{escape(key)}</key>")
            _emit(item, depth + 1, lines)
        lines.append(pad + "</dict>")
    elif isinstance(value, (list, tuple)):
        lines.append(pad + "<array>")
        for item in value:
            _emit(item, depth + 1, lines)
        lines.append(pad + "</array>")
    else:
        raise TypeError(f"cannot write {type(value).__name__} to a property list")


def dumps(root):
    """The property list text of a dict (keys kept in insertion order)."""
    lines = []
    _emit(root, 0, lines)
    return HEADER + "\n".join(lines) + "\n</plist>\n"


def write(path, root):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(dumps(root))
