#!/usr/bin/env python3
"""Prints the main window's control role map: each control of the layout tables with the
page it stands on and what it is for on screen (help tag, caption or icon). Run by hand when
a control is added; nothing in the build runs it.

    tools/control_roles.py [src/mainwindow]
"""
import pathlib
import re
import sys

# What the tables cannot say (no help tag, no caption that names it): kept here, beside them.
ROLES = {
    "TabPanel1": "the five pages",
    "PopupMenu1": "table chooser",
    "PopupMenu2": "search row: field",
    "PopupMenu3": "search row: comparison",
    "EditField1": "search row: value",
    "ListBox2": "query result rows",
    "StaticText4": "query error line",
    "PopupMenu4": "favourite queries",
    "PopupMenu5": "query history",
    "StaticText5": "query row count and times",
    "conjunction1": "hidden \"AND\" label",
    "parampopup": "search row: distinct values picker",
    "ListBox3": "table list",
    "ListBox5": "index list",
    "ProgressWheel1": "busy wheel",
    "StaticText24": "auto-loading notice",
    "RoundRectangle1": "row-limit box",
    "StaticText1": "\"Limit returned rows:\" caption",
    "EditField3": "rows to fetch",
    "StaticText2": "\"Starting at:\" caption",
    "EditField4": "first row to fetch",
    "UpDownArrows1": "first row down / up",
    "StaticText11": "\"Use Search Params\" caption",
    "PushButton6": "\"Get\": load the row slice",
    "Canvas43": "corner above the vertical scroll bar",
    "PopupMenu8": "trigger list's table filter",
    "ListBox1": "trigger list",
    "line3": "search area separator",
    "conjunction": "search row: AND/OR toggle",
    "ListBox6": "view result rows",
    "PopupMenu6": "view chooser",
    "StaticText25": "view error line",
    "StaticText6": "view record count and times",
    "ChasingArrows3": "busy wheel",
    "Canvas54": "corner above the field grid's scroll bar",
    "Contentlistbox": "record grid",
    "listbox1editcell": "record grid's cell editor",
    "Listbox4": "field grid",
    "rpeditcell1": "field grid's cell editor",
    "Canvas10": "Copy cells or query",
    "Canvas531111": "new view from the last query",
    "Canvas53111": "text encoding menu",
    "Canvas531": "status line (record count and times)",
    "Canvas60": "view SQL text smaller",
    "Canvas61": "view SQL text larger",
    "Canvas62": "splitter: view SQL / result rows",
    "Rectangle2": "strip behind the last query; flashes on copy",
    "qstringstatic": "last content query",
    "Canvas633": "footer filler",
    "EditField5": "view SQL",
    "Canvas64": "footer filler",
    "Canvas65": "query text larger",
    "Canvas66": "query text smaller",
    "Canvas67": "Forward in query undo list",
    "Canvas68": "Back in query undo list",
    "SpecialQuerySplitter": "splitter: query editor / result rows",
    "Canvas69": "footer filler",
    "Canvas582": "footer filler",
    "Canvas581": "splitter: table list / field grid",
    "Canvas59": "footer filler",
    "Canvas241": "Drop selected index",
    "Canvas251": "Add an index",
    "Rectangle4": "index list heading strip",
    "StaticText15": "index list heading",
    "structuresplitter1": "splitter: field grid / index list",
    "Rectangle3": "field grid heading strip",
    "StaticText14": "field grid heading",
    "PopupMenu9": "field grid's default-value popup",
    "ProgressWheel2": "busy wheel (table rebuild)",
    "Canvas373": "footer filler",
    "statictext23": "hidden \"Untitled\" label",
    "ChasingArrows2": "busy wheel",
    "TabControlCanvas1": "query editor tabs",
    "EditField2": "query editor",
    "Canvas391": "Clear All query tabs",
    "Canvas71": "corner between the scroll bars",
    "ORDERLabel": "\"ORDER BY\" label",
    "ORDERPopup": "sort column",
    "PushButton5": "\"Last N\": load the last rows",
    "PushButton3": "Show All",
    "PushButton1": "Search",
    "ScrollBar1": "record grid's vertical scroll bar",
    "ScrollBar3": "field grid's vertical scroll bar",
    "ScrollBar2": "record grid's horizontal scroll bar",
    "Label5": "percent loaded",
    "StaticText20": "version label",
    "Timer1": "start-up opening timer",
    "PushButton7": "developer aid \"10K\": add test rows",
    "PopupMenu7": "displayed text encoding (off screen)",
    "Canvas30": "reload the table from scratch (off screen)",
    "Timer2": "ends the copy flash",
    "DumpShell": "runs the sqlite3 dump",
}

PAGES = {-1: "window", 0: "Content", 1: "Views", 2: "Query", 3: "Structure", 4: "Triggers"}
TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"(?:\s*"(?:[^"\\]|\\.)*")*|[^,{}\s]+|[{}]|,')


def rows(text):
    """Yields the fields of each table row: the brace groups one level inside to_array({...})."""
    for table in re.finditer(r"to_array<MainWindowControlSpec>\(\{", text):
        depth, fields, field = 1, [], []
        for match in TOKEN.finditer(text, table.end()):
            tok = match.group(0)
            if tok == "{":
                depth += 1
                fields, field = [], []
            elif tok == "}":
                if depth == 2:
                    fields.append(" ".join(field))
                    yield fields
                depth -= 1
                if depth == 0:
                    break
            elif tok == "," and depth == 2:
                fields.append(" ".join(field))
                field = []
            elif depth == 2:
                field.append(tok)


def literal(field):
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', field)
    return "".join(parts).replace("\\t", "\t") if parts else field


def role(fields):
    name, kind, page = literal(fields[0]), fields[2].replace("K::", ""), int(fields[3])
    text, picture, help_tag = literal(fields[10]), literal(fields[11]), literal(fields[12])
    caption = text.split("\t")[0].strip()
    if name in ROLES:
        what = ROLES[name]
    elif help_tag:
        what = help_tag.rstrip(".")
    elif caption and kind not in ("PopupMenu",):
        what = caption
    elif picture:
        what = "icon " + picture
    else:
        what = kind
    return name, PAGES.get(page, str(page)), kind, what


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src/mainwindow")
    for source in sorted(folder.glob("MainWindowControls*.cpp")):
        for fields in rows(source.read_text()):
            name, page, kind, what = role(fields)
            print(f"{name}\t{page}\t{kind}\t{what}")


if __name__ == "__main__":
    main()
