#pragma once
// The main window's control tables: one row per control of the first two creation steps, in
// creation order, with where it stands, its place, locks, text and the values that differ from
// its class's baseline. TABLEBROWSER::CreateControls reads them; the tests read them too, to
// check every control's place after a resize against its locks. Pure data and pure functions:
// nothing here needs a QApplication.
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <cstdint>
#include <utility>
#include <vector>
#include <span>

// The class a row creates.
enum class MainWindowControlKind {
    PagePanel,
    PopupMenu,
    TextField,
    Label,
    Canvas,
    Listbox,
    ProgressWheel,
    Rectangle,
    UpDownArrows,
    PushButton,
    Separator,
    GreenCheckbox, // a canvas with the check picture
    FooterBarCanvas,
    GridCanvas,   // the record and field grids
    GridEditCell, // the grids' hidden cell editor
    TextArea,
    ScrollBar, // a grid's scroll bar
    TabControlCanvas,
    ViewEditorListbox,
    ResultListbox, // the SQL Query and Views pages' result list over packed rows
    Conjunction,   // the AND/OR toggle of a search row
    Timer1,        // the window's non-visual controls (no place, never drawn)
    Timer2,
    DumpShell,
};

struct MainWindowControlSpec {
    const char *name;
    int index; // 0 for member 0 of a control set, -1 for a single control
    MainWindowControlKind kind;
    int page;              // page of TabPanel1, -1 at window level
    const char *container; // "TabPanel1", another control's name, or "" at window level
    int left, top, width, height;
    const char *locks;   // letters of L T R B
    const char *text;    // caption, label text, popup items or list headings, tab separated
    const char *picture; // backdrop (and footer icon) picture name, "" for none
    const char *helpTag;
    bool visible;
    bool tabStop;
    int tabIndex;
    double textSize; // 0 for the default size
    int columnCount; // list boxes; 0 elsewhere
    const char *columnWidths;
    // Further design values of the control's class as "key=value" pairs separated by ";"
    // (footer segment kinds and limits, colours, fonts, scroll bar behaviour).
    const char *values = "";
};

namespace MainWindowControls {
// The controls of the first and second creation steps, in creation order (the toolbar,
// created first of all, is not a row: the window builds it itself).
std::span<const MainWindowControlSpec> firstStep();
std::span<const MainWindowControlSpec> secondStep();
// The third to fifth creation steps: the remaining page controls and the window-level ones.
std::span<const MainWindowControlSpec> thirdStep();
std::span<const MainWindowControlSpec> fourthStep();
std::span<const MainWindowControlSpec> fifthStep();
// True for the kinds that are not widgets (timers, the dump runner).
bool isNonVisual(MainWindowControlKind kind);

// The width and height of the window's content area the tables are designed for.
inline constexpr int designWidth = 1070;
inline constexpr int designHeight = 710;

// Where a control designed at `designed` stands when the content area has grown by dw and dh
// (negative when it shrank): L and R stretch, R alone moves; the same for T and B.
QRect lockedBounds(const QRect &designed, const QString &locks, int dw, int dh);

// A row's text split at its tab separators ("" gives no items).
QStringList textItems(const MainWindowControlSpec &spec);

// A row's further design values, in their order: "type=3;mintop=137" gives (type, 3),
// (mintop, 137). A pair without "=" is refused with std::invalid_argument.
std::vector<std::pair<QString, QString>> designValues(const MainWindowControlSpec &spec);
// A colour written as six hex digits RRGGBB; std::invalid_argument for anything else.
QColor hexColor(const QString &text);

// The version label's text for a version "major.minor.patch": "Version: 4.1.3".
QString versionLabelText(const QString &version);
// The caption of the button that loads the last rows: "Last " and the row limit.
QString lastRowsCaption(int64_t queryLimit);
// Which of the content page's buttons (1 Search, 3 Show All, 5 Last) the preference names as
// the default, letter case ignored; 0 for none.
int defaultContentButton(const QString &preference);
} // namespace MainWindowControls

namespace MainWindowControls {
// Top left corner for a window frame of `frame` size wanted at `wanted`, moved so that the
// frame lies inside `available` (the screen's work area); a frame larger than the area keeps
// its top left corner at the area's.
QPoint clampedPosition(const QPoint &wanted, const QSize &frame, const QRect &available);

// The frame of a main window opened beside others whose frames stand at `taken` (the newest
// last): one `step` down and right of the newest, on past every place another holds, smaller
// than `frame` where the rest of `available` is (never below `minimum`), and back at the
// area's top left corner where even the minimum would cross its right or bottom edge.
QRect cascadedFrame(const std::vector<QPoint> &taken, const QSize &frame, const QSize &minimum, const QRect &available,
                    int step);
} // namespace MainWindowControls
