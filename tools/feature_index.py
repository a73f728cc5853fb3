#!/usr/bin/env python3
"""Writes the feature index of docs/LAYOUT.md: one row per thing a user can press or choose in
the main window (its controls, menu items and toolbar items), with the caption the user sees,
the control's name, the files of its handlers, the tasks and window parts and the statement
files those handlers reach, and the tests that name it.

    tools/feature_index.py --write   rewrites the index between its markers in docs/LAYOUT.md
    tools/feature_index.py --check   fails when a captioned control or item has no row there

Everything is read from the sources: the control tables, the menu bar's rows, the toolbar's
items, the handler definitions and the tests. Run --write after adding a control.
"""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import control_roles  # noqa: E402  (same folder)

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYOUT = ROOT / "docs" / "LAYOUT.md"
BEGIN = "<!-- feature index: made by tools/feature_index.py --write; do not edit by hand -->"
END = "<!-- end of the feature index -->"
MAX_TESTS = 6
# The control kinds a user presses, types into or chooses from; labels, pictures and
# splitters stay out of the index unless they have a help tag saying what a press does.
ACTING_KINDS = {"PushButton", "PopupMenu", "TextField", "TextArea", "CheckBox", "RadioButton", "Listbox",
                "ResultListbox", "FooterBarCanvas", "UpDownArrows", "TabControlCanvas", "GridCanvas",
                "ScrollBar", "BevelButton", "PagePanel"}
# The classes whose members handle the main window's events: the window, its page objects and
# its menu and toolbar parts.
WINDOW_CLASSES = re.compile(r"^(TABLEBROWSER|MainWindowBase|\w+Page|MainWindowMenuCommands|MainWindowToolbar|App)$")
DEFINITION = re.compile(r"^[A-Za-z_][\w:<>,&*\s]*?\b(\w+)::(\w+)\s*\([^;]*$", re.M)


class Sources:
    """The source files, each function definition with its body, and the class names of the
    task, window-part and statement folders."""

    def __init__(self):
        self.files = {p: p.read_text(errors="replace") for p in sorted((ROOT / "src").rglob("*.cpp"))}
        # Tests of the main window: those that make it (other windows reuse its control names).
        self.tests = {p: t for p in sorted((ROOT / "tests").rglob("*.cpp"))
                      for t in [p.read_text(errors="replace")]
                      if "TABLEBROWSER" in t or "Journey" in p.name or "MainWindow" in t}
        self.bodies = {}  # function name -> [(file, body)]
        self.window_bodies = {}  # the same, of the main window's classes only
        for path, text in self.files.items():
            for match in DEFINITION.finditer(text):
                end = text.find("\n}", match.end())
                body = text[match.end(): end if end >= 0 else len(text)]
                self.bodies.setdefault(match.group(2), []).append((path, body))
                if WINDOW_CLASSES.match(match.group(1)):
                    self.window_bodies.setdefault(match.group(2), []).append((path, body))
        self.tasks = {name: path for room in ("facadework", "schema", "contentrows", "recordwrites", "resultrows")
                      for name, path in self.class_names("src/" + room).items()}
        self.sqltext = self.class_names("src/sqltext")
        self.parts = {name: path for name, path in self.class_names("src").items()
                      if re.search(r"public\s+WindowPart\b", (ROOT / path).read_text(errors="replace"))}

    @staticmethod
    def class_names(folder):
        return {p.stem: p.relative_to(ROOT).as_posix() for p in (ROOT / folder).rglob("*.h")}

    def handlers(self, prefix):
        return [(path, body) for name, found in self.window_bodies.items() if name.startswith(prefix)
                for path, body in found]

    def reached(self, bodies, classes):
        """The files of `classes` named in the bodies or in the functions they call."""
        seen, found, frontier = set(), set(), list(bodies)
        for _ in range(2):
            calls = []
            for body in frontier:
                for word in set(re.findall(r"\b[A-Za-z_]\w*\b", body)):
                    if word in classes:
                        found.add(classes[word])
                    elif word in self.bodies and word not in seen and len(self.bodies[word]) <= 2:
                        seen.add(word)
                        calls += [b for _, b in self.bodies[word]]
            frontier = calls
        return sorted(found)

    def tests_naming(self, words):
        patterns = [re.compile(r'"' + re.escape(w) + r'"') for w in words if w]
        return sorted({p.stem for p, text in self.tests.items() if any(pt.search(text) for pt in patterns)})


def controls():
    """(name, caption, kind) of every main-window control a user acts on."""
    for source in sorted((ROOT / "src" / "mainwindow").glob("MainWindowControls*.cpp")):
        for fields in control_roles.rows(source.read_text()):
            name, page, kind, what = control_roles.role(fields)
            help_tag = control_roles.literal(fields[12])
            if kind in ACTING_KINDS or help_tag:
                yield name, f"{page}: {what}", kind


def menu_items():
    text = (ROOT / "src" / "mainwindow" / "TableBrowserMenu.cpp").read_text()
    items = re.findall(r'\{"(\w*)", "(\w+)", "((?:[^"\\]|\\.)*)"', text)
    submenus = {parent for parent, _, _ in items}
    for parent, name, caption in items:
        if caption and caption != "-" and parent and name not in submenus:
            yield name, "menu: " + caption.replace("&", ""), "MenuItem"


def toolbar_items():
    text = (ROOT / "src" / "mainwindow" / "Toolbar1.cpp").read_text()
    for name, caption in re.findall(r'\{&Toolbar1::\w+, "(\w+)", "([^"]*)", Style::(?:Toggle|Push)', text):
        yield name, "toolbar: " + caption, "ToolItem"


def short(paths):
    return ", ".join(pathlib.PurePosixPath(p).relative_to("src").as_posix() if p.startswith("src/") else p
                     for p in paths) or "—"


def row(sources, name, caption, kind):
    prefix = "_" + name + "_" if kind == "MenuItem" else name + "_"
    found = sources.handlers(prefix)
    files = sorted({p.relative_to(ROOT).as_posix() for p, _ in found})
    bodies = [body for _, body in found]
    if not files and kind == "ToolItem":  # handled by name inside the toolbar's one press handler
        files = [p.relative_to(ROOT).as_posix() for p, text in sources.files.items()
                 if f'"{name}"' in text and "MainWindowControls" not in p.name and p.name != "Toolbar1.cpp"
                 and p.name != "TableBrowserMenu.cpp"]
        bodies = [sources.files[ROOT / f] for f in files]
    work = sources.reached(bodies, {**sources.tasks, **sources.parts})
    statements = sources.reached(bodies, sources.sqltext)
    caption_words = [caption.split(": ", 1)[1].rstrip(".")] if kind in ("MenuItem", "ToolItem") else []
    tests = sources.tests_naming([name] + caption_words)
    shown = ", ".join(tests[:MAX_TESTS]) + (f" (+{len(tests) - MAX_TESTS})" if len(tests) > MAX_TESTS else "")
    cell = caption.replace("|", "\\|")
    return f"| {cell} | `{name}` | {short(files)} | {short(work)} | {short(statements)} | {shown or '—'} |"


def index():
    sources = Sources()
    lines = ["## Feature index", "",
             "From what the user sees to the code behind it: each control, menu item and toolbar item of the",
             "main window, the files of its handlers, the tasks and window parts and the statement files",
             "(`sqltext/`) those handlers reach, and the test files that name it (the first few).",
             "", "| what the user sees | control | handler files | tasks, window parts | statements | tests |",
             "|---|---|---|---|---|---|"]
    seen = set()
    for name, caption, kind in [*controls(), *menu_items(), *toolbar_items()]:
        if name not in seen:
            seen.add(name)
            lines.append(row(sources, name, caption, kind))
    return "\n".join(lines) + "\n"


def names_in_committed_index(text):
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < 0:
        return set()
    return set(re.findall(r"^\|[^|]*\| `(\w+)` \|", text[start:end], re.M))


def main():
    text = LAYOUT.read_text()
    if "--write" in sys.argv:
        start, end = text.find(BEGIN), text.find(END)
        generated = BEGIN + "\n" + index() + END
        text = (text[:start] + generated + text[end + len(END):]) if start >= 0 else text + "\n" + generated + "\n"
        LAYOUT.write_text(text)
        return 0
    listed = names_in_committed_index(text)
    missing = [name for name, _, _ in [*controls(), *menu_items(), *toolbar_items()] if name not in listed]
    for name in missing:
        print(f"not in the feature index of docs/LAYOUT.md: {name} (run tools/feature_index.py --write)")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
