#pragma once
// The three export menus of File > Export, as a table of cases for journeys that go through each:
// the submenu's caption, a short name for file names and traces, and whether it asks for a table.
// A journey runs an export through one with its one step, Journey::exportThroughMenu (ExportMenus.cpp).

struct ExportMenu {
    const char *submenu;
    const char *name;
    bool chooser;
};

inline constexpr ExportMenu kExportMenus[] = {{"Table Contents", "table", true},
                                              {"Content Record Set Result", "grid", false},
                                              {"Custom Query Result", "query", false}};
