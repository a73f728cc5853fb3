/*
 * Holds the main window's control layout as two constant tables, together with the functions that
 * interpret their fields and calculate places on the screen. The tables are handed out as spans in
 * creation order; textItems, designValues and hexColor decode a row's packed strings, and
 * lockedBounds moves or stretches a row's designed rectangle when the window's size differs from
 * the design. The remaining functions produce captions, map a preference to a button number and
 * place whole windows. None of them touches a widget or keeps state, so results depend on the
 * arguments alone.
 */
#include "mainwindow/MainWindowControls.h"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <stdexcept>

namespace {
using K = MainWindowControlKind;
// Container names used in the rows. They must equal the name column of the rows they refer to, and
// in both tables a container's row stands before the rows placed in it.
constexpr const char *kPanel = "TabPanel1";
// Rows inside this box are still measured from the same origin as the box itself: it spans 77 to
// 108 from the top, and StaticText1 within it has top 84, not 7. Moving the box therefore means
// changing its children's rows too.
constexpr const char *kLimitBox = "RoundRectangle1";

// name, index, kind, page, container, left, top, width, height, locks, text, picture, help tag,
// visible, tab stop, tab index, text size, column count, column widths
constexpr std::array kFirstStep = std::to_array<MainWindowControlSpec>({
    {"TabPanel1", -1, K::PagePanel, -1, "", -1, 0, 1070, 690, "LTRB", "", "", "", true, true, 0, 0, 0, ""},
    {"PopupMenu1", -1, K::PopupMenu, 0, kPanel, 12, 9, 191, 18, "LT", "Table Name", "", "", true, true, 2, 11, 0, ""},
    {"PopupMenu2", 0, K::PopupMenu, 0, kPanel, 47, 33, 183, 18, "LT", "Field Name", "", "", true, true, 3, 11, 0, ""},
    {"PopupMenu3", 0, K::PopupMenu, 0, kPanel, 236, 33, 129, 18, "LT",
     "=\t<>\t>\t>=\t<\t<=\tcontains\tdoes not contain\tstarts with\tends with\t-\tis empty\tis non "
     "empty\t-\tISNULL\tNOTNULL",
     "", "", true, true, 4, 0, 0, ""},
    {"EditField1", 0, K::TextField, 0, kPanel, 373, 33, 207, 19, "LT", "", "", "", true, true, 5, 11, 0, ""},
    {"ListBox2",
     -1,
     K::ResultListbox,
     2,
     kPanel,
     0,
     180,
     1070,
     421,
     "LTRB",
     " \t \t \t \t \t",
     "",
     "",
     true,
     true,
     12,
     12,
     1,
     "",
     "hscroll=always;vscroll=always;gridlines=both"},
    {"StaticText4", -1, K::Label, 2, kPanel, 8, 629, 1052, 29, "LRB", "Last Error Message", "", "", true, true, 0, 11,
     0, ""},
    {"PopupMenu4", -1, K::PopupMenu, 2, kPanel, 15, 11, 294, 20, "LT",
     "Select query from favorites...\tSave query to favorites...\tEdit favorites...\t-", "", "", true, true, 15, 11, 0,
     ""},
    {"PopupMenu5", -1, K::PopupMenu, 2, kPanel, 365, 11, 684, 20, "LTR", "Select query from history...", "", "", true,
     true, 16, 11, 0, ""},
    {"StaticText5", -1, K::Label, 2, kPanel, 8, 610, 413, 15, "LB", "Affected Rows", "",
     "Affected Rows/Returned Rows... Query time/Display time", true, true, 0, 11, 0, ""},
    {"subtractparam", 0, K::Canvas, 0, kPanel, 600, 32, 16, 16, "LT", "", "subtractparameter", "Delete this parameter",
     true, true, 0, 0, 0, ""},
    {"addparam", 0, K::Canvas, 0, kPanel, 622, 32, 16, 16, "LT", "", "addparameter", "Add a parameter", true, true, 0,
     0, 0, ""},
    {"conjunction1", -1, K::Label, 0, kPanel, 610, 12, 27, 19, "LT", "AND", "", "", false, true, 0, 12, 0, ""},
    {"parampopup", 0, K::Canvas, 0, kPanel, 575, 32, 19, 21, "LT", "", "comboboxpopup", "", true, true, 0, 0, 0, ""},
    {"ListBox3", -1, K::Listbox, 3,    kPanel, -1, 0,  175, 667,    "LTB",
     "",         "", "",         true, false,  28, 11, 2,   "24,*", "hscroll=never;vscroll=always;gridlines=none"},
    {"ListBox5",
     -1,
     K::Listbox,
     3,
     kPanel,
     173,
     574,
     898,
     93,
     "LRB",
     "Index Name\tField\tIndex Order\tUnique",
     "",
     "",
     true,
     false,
     42,
     11,
     4,
     "7*,5*,3*,2*",
     "hscroll=never;vscroll=always;gridlines=vertical"},
    {"ProgressWheel1", -1, K::ProgressWheel, 0, kPanel, 608, 73, 32, 32, "LT", "", "", "", false, true, 0, 0, 0, ""},
    {"StaticText24", -1, K::Label, 0, kPanel, 242, 12, 318, 12, "LT", "Limiting Found Set to ...", "", "", false, true,
     0, 9, 0, ""},
    {"RoundRectangle1", -1, K::Rectangle, 0, kPanel, 6, 77, 588, 31, "LT", "", "", "", true, true, 0, 0, 0, ""},
    {"StaticText1", -1, K::Label, 0, kLimitBox, 152, 84, 101, 19, "LT", "Limit returned rows:", "", "", true, true, 0,
     10, 0, ""},
    {"EditField3", -1, K::TextField, 0, kLimitBox, 254, 83, 80, 19, "LT", "1000", "", "", true, true, 2, 12, 0, ""},
    {"StaticText2", -1, K::Label, 0, kLimitBox, 339, 85, 55, 17, "LT", "Starting at:", "", "", true, true, 0, 10, 0,
     ""},
    {"EditField4", -1, K::TextField, 0, kLimitBox, 395, 83, 80, 19, "LT", "0", "", "", true, true, 4, 12, 0, ""},
    {"UpDownArrows1", -1, K::UpDownArrows, 0, kLimitBox, 482, 81, 13, 23, "LT", "", "", "", true, true, 0, 0, 0, ""},
    {"StaticText11", -1, K::Label, 0, kLimitBox, 37, 84, 98, 19, "LT", "Use Search Params", "", "", true, true, 0, 10,
     0, ""},
    {"LimitRowsCheckmark",
     -1,
     K::GreenCheckbox,
     0,
     kLimitBox,
     13,
     84,
     16,
     16,
     "LT",
     "",
     "greenCheckmark",
     "Use search params while limiting rows",
     true,
     true,
     0,
     0,
     0,
     "",
     "value=1"},
    {"PushButton6", -1, K::PushButton, 0, kLimitBox, 509, 82, 80, 19, "LT", "Get", "", "", true, true, 9, 11, 0, ""},
    {"Canvas43", -1, K::Canvas, 0, kPanel, 1053, 112, 16, 17, "TR", "", "", "", true, true, 0, 0, 0, ""},
    {"PopupMenu8", -1, K::PopupMenu, 4, kPanel, 12, 10, 180, 20, "LT", "\tView All", "", "", true, true, 69, 11, 0, ""},
});

// Same columns as the first table. Its rows use containers from that table, so the first step has
// to be created before this one, and the two grids stand above the edit cells they contain. Along
// the Content page's footer, segments left of Canvas53111 are locked "LB", those right of it "RB",
// and Canvas53111 itself "LRB". In a window 100 wider it grows from 258 to 358 and Canvas10 moves
// from 830 to 930, so they still meet.
constexpr std::array kSecondStep = std::to_array<MainWindowControlSpec>({
    {"ListBox1",
     -1,
     K::ViewEditorListbox,
     4,
     kPanel,
     0,
     42,
     1070,
     625,
     "LTRB",
     "Table\tTrigger Name\tSQL",
     "",
     "",
     true,
     true,
     74,
     11,
     3,
     "*,*,4*",
     "hscroll=never;vscroll=always;gridlines=both"},
    {"Canvas20", -1, K::Canvas, 0, kPanel, 211, 9, 19, 18, "LT", "", "refreshtablessmall", "Refresh Tables", true, true,
     0, 0, 0, ""},
    {"line3", -1, K::Separator, 0, kPanel, 737, 56, 4, 48, "LT", "", "", "", true, true, 0, 0, 0, ""},
    {"conjunction", 0, K::Conjunction, 0, kPanel, 6, 33, 36, 17, "LT", "AND", "", "", false, true, 0, 0, 0, ""},
    {"ListBox6",
     -1,
     K::ResultListbox,
     1,
     kPanel,
     0,
     143,
     1070,
     468,
     "LTRB",
     " \t \t \t \t \t",
     "",
     "",
     true,
     true,
     83,
     12,
     1,
     "",
     "hscroll=always;vscroll=always;gridlines=both"},
    {"PopupMenu6", -1, K::PopupMenu, 1, kPanel, 15, 20, 334, 20, "LT", "Select View", "", "", true, true, 85, 11, 0,
     ""},
    {"StaticText25", -1, K::Label, 1, kPanel, 3, 636, 1060, 29, "LRB", "Last Error Message", "", "", true, true, 0, 11,
     0, ""},
    {"StaticText6", -1, K::Label, 1, kPanel, 3, 617, 389, 15, "LB",
     "Number of Records returned... Query time/Display time", "", "", true, true, 0, 11, 0, ""},
    {"ChasingArrows3", -1, K::ProgressWheel, 1, kPanel, 703, 8, 32, 32, "LT", "", "", "", false, true, 0, 0, 0, ""},
    {"Canvas54", -1, K::Canvas, 3, kPanel, 1053, 41, 16, 17, "TR", "", "scrollbarslowerright16", "", true, false, 0, 0,
     0, ""},
    {"Contentlistbox", -1, K::GridCanvas, 0, kPanel, -2, 112, 1056, 511, "LTRB", "", "", "", true, true, 81, 12, 0, ""},
    {"listbox1editcell", -1, K::GridEditCell, 0, "Contentlistbox", 9, 122, 80, 18, "LT", "", "", "", false, true, 0, 11,
     0, ""},
    {"Listbox4", -1, K::GridCanvas, 3, kPanel, 173, 41, 881, 476, "LTRB",
     "Field\tType\tLength\tNot Null\tDefault\tFK\tPrim\tA_INC", "", "", true, true, 81, 11, 0, "3*,2*,*,*,3*,42,42,42"},
    {"rpeditcell1", -1, K::GridEditCell, 3, "Listbox4", 193, 367, 80, 18, "LT", "", "", "", false, false, 0, 11, 0, ""},
    {"Canvas7", -1, K::FooterBarCanvas, 0, kPanel, 862, 666, 32, 24, "RB", "", "footersummation",
     "Sum numeric columns.", true, true, 0, 11, 0, ""},
    {"Canvas531111", -1, K::FooterBarCanvas, 0, kPanel, 894, 666, 47, 24, "RB", "", "footerview",
     "Save last query to favorites list.", true, true, 0, 11, 0, ""},
    {"Canvas53111", -1, K::FooterBarCanvas, 0, kPanel, 572, 666, 258, 24, "LRB", "", "", "Set displayed text encoding",
     true, true, 0, 11, 0, ""},
    {"Canvas5223", -1, K::FooterBarCanvas, 0, kPanel, 941, 666, 32, 24, "RB", "", "footeremptytable",
     "Delete all records from the showing table.", true, true, 0, 11, 0, ""},
    {"Canvas5", -1, K::FooterBarCanvas, 0, kPanel, 1005, 666, 32, 24, "RB", "", "footerdeleterecord",
     "Delete selected records.", true, true, 0, 11, 0, ""},
    {"Canvas6", -1, K::FooterBarCanvas, 0, kPanel, 1037, 666, 33, 24, "RB", "", "footeraddrecord", "Add a record.",
     true, true, 0, 11, 0, ""},
    {"Canvas10", -1, K::FooterBarCanvas, 0, kPanel, 830, 666, 32, 24, "RB", "", "footerclipboard",
     "If you click and drag to select cells, this copies the cells to the clipboard.  Otherwise, this copies the "
     "current query SQL to "
     "the clipboard.",
     true, true, 0, 11, 0, ""},
    {"Canvas9", -1, K::FooterBarCanvas, 0, kPanel, 540, 666, 32, 24, "LB", "", "footerglobal", "Set global value", true,
     true, 0, 11, 0, ""},
    {"Canvas2", -1, K::FooterBarCanvas, 0, kPanel, 508, 666, 32, 24, "LB", "", "footersort", "Sort records.", true,
     true, 0, 11, 0, ""},
    {"Canvas1", -1, K::FooterBarCanvas, 0, kPanel, 444, 666, 32, 24, "LB", "", "footerlimitcols",
     "Limit columns for recordset", true, true, 0, 11, 0, ""},
    {"Canvas8", -1, K::FooterBarCanvas, 0, kPanel, 476, 666, 32, 24, "LB", "", "footershowallcols", "Show all columns",
     true, true, 0, 11, 0, ""},
    {"Canvas5311", -1, K::FooterBarCanvas, 0, kPanel, 265, 666, 179, 24, "LB", "UTF8", "",
     "Set displayed text encoding", true, true, 0, 11, 0, ""},
    {"Canvas531", -1, K::FooterBarCanvas, 0, kPanel, 41, 666, 224, 24, "LB", "", "", "", true, true, 0, 11, 0, ""},
    {"Canvas3", -1, K::FooterBarCanvas, 0, kPanel, -1, 666, 42, 24, "LB", "", "footerrefresh", "Refresh last query.",
     true, true, 0, 11, 0, ""},
    {"Canvas21", -1, K::FooterBarCanvas, 1, kPanel, -1, 119, 100, 24, "L", "", "footerrefresh", "Reload Views", true,
     true, 0, 11, 0, ""},
    {"Canvas60", -1, K::FooterBarCanvas, 1, kPanel, 985, 119, 42, 24, "R", "A", "", "", true, true, 0, 11, 0, ""},
});
} // namespace

namespace MainWindowControls {
// The spans point into constants that live as long as the program, so callers may keep them and
// the strings in the rows without copying.
std::span<const MainWindowControlSpec> firstStep() { return kFirstStep; }
std::span<const MainWindowControlSpec> secondStep() { return kSecondStep; }

// dw and dh are how much wider and higher the container is than designed; negative values shrink.
// Each axis is worked out by itself from the lock letters.
QRect lockedBounds(const QRect &designed, const QString &locks, int dw, int dh)
{
    const bool l = locks.contains(QLatin1Char('L'));
    const bool t = locks.contains(QLatin1Char('T'));
    const bool r = locks.contains(QLatin1Char('R'));
    const bool b = locks.contains(QLatin1Char('B'));
    QRect placed = designed;
    // Locked on both sides, the control stretches; on the right alone, it keeps its width and
    // moves. With dw 100, ListBox2 ("LTRB") goes from 1070 to 1170 wide, and Canvas43 ("TR") moves
    // from left 1053 to 1153. Without an R nothing changes across, whether or not L is there.
    if (r && l)
        placed.setWidth(designed.width() + dw);
    else if (r)
        placed.moveLeft(designed.left() + dw);
    // The same rule downwards. StaticText4 ("LRB") has B but no T, so with dh 50 its top goes from
    // 629 to 679 and its height stays 29.
    if (b && t)
        placed.setHeight(designed.height() + dh);
    else if (b)
        placed.moveTop(designed.top() + dh);
    return placed;
}

// Cuts the text column into popup entries or column headings.
QStringList textItems(const MainWindowControlSpec &spec)
{
    const QString text = QString::fromUtf8(spec.text);
    // Splitting an empty string would give a list with one empty item, so a row without text is
    // answered here with no items at all. An empty item inside a text is kept: "\tView All" gives
    // an empty first entry and then "View All".
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\t'));
}

// Keeps the pairs in the order written, repeated keys included, so for a key given twice the later
// value is applied last and stands.
std::vector<std::pair<QString, QString>> designValues(const MainWindowControlSpec &spec)
{
    std::vector<std::pair<QString, QString>> pairs;
    const QString values = QString::fromUtf8(spec.values);
    // Empty parts are skipped, so a semicolon at the end or a doubled one is harmless, and an
    // empty string gives no pairs.
    for (const QString &pair : values.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // Refuses both a part with no equals sign (-1) and one that starts with it (0).
        if (equals <= 0)
            throw std::invalid_argument("design value without a key: " + pair.toStdString());
        // Only the first equals sign separates, so a value may contain more of them. Spaces around
        // the key are removed, while the value is kept exactly as written.
        pairs.emplace_back(pair.left(equals).trimmed(), pair.mid(equals + 1));
    }
    return pairs;
}

// Six hex digits, red first and without a leading "#": "EDF3FE" gives 237, 243, 254.
QColor hexColor(const QString &text)
{
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    // The length is checked too because a shorter text still parses: "fff" would be read as
    // 000fff, a blue, and not as white.
    if (!ok || text.size() != 6)
        throw std::invalid_argument("not a colour: " + text.toStdString());
    // This fromRgb overload ignores the alpha bits, so the colour is opaque although the top byte
    // of rgb is 0.
    return QColor::fromRgb(QRgb(rgb));
}

QString versionLabelText(const QString &version)
{
    // Always three numbers, none padded or cut: "4.3" reads 4.3.0.
    QStringList numbers = version.split(QLatin1Char('.'));
    // Guarantees the three entries that the loop below reads by index, even for an empty version,
    // which comes out as 0.0.0.
    while (numbers.size() < 3)
        numbers.append(QStringLiteral("0"));
    QStringList written;
    // Anything after the third number is dropped. Going through a number removes leading zeros, so
    // "4.03.1" reads 4.3.1, and a part that is not a number becomes 0.
    for (int i = 0; i < 3; ++i)
        written.append(QString::number(numbers.at(i).toLongLong()));
    return QStringLiteral("Version: ") + written.join(QLatin1Char('.'));
}

// Same wording as the caption announceAutomaticLimit puts on PushButton5; the two have to be
// changed together. A limit of 1000 gives "Last 1000".
QString lastRowsCaption(int64_t queryLimit) { return QStringLiteral("Last ") + QString::number(queryLimit); }

// The result is the number in the button's name: 1 for PushButton1 (Search), 3 for PushButton3
// (Show All), 5 for PushButton5 (the last rows).
int defaultContentButton(const QString &preference)
{
    // Lower-cased once, so the comparisons below ignore case; their literals must therefore stay
    // in lower case.
    const QString key = preference.toLower();
    if (key == QLatin1String("search"))
        return 1;
    if (key == QLatin1String("showall") || key == QLatin1String("show all"))
        return 3;
    if (key == QLatin1String("last xxx"))
        return 5;
    // An empty or unknown preference selects no button, and callers have to expect 0.
    return 0;
}
} // namespace MainWindowControls

namespace MainWindowControls {
// Moves a wanted window position just far enough for the whole frame to lie in the available area.
QPoint clampedPosition(const QPoint &wanted, const QSize &frame, const QRect &available)
{
    // QRect::right() is the last column inside, hence the + 1. With an area 1920 wide from 0 and a
    // frame 1070 wide, the furthest left edge is 850, so a wanted 1200 becomes 850. The max comes
    // last on purpose: a frame wider than the area gets the area's left edge, and its overhang
    // falls on the right.
    const int x = std::max(available.left(), std::min(wanted.x(), available.right() + 1 - frame.width()));
    const int y = std::max(available.top(), std::min(wanted.y(), available.bottom() + 1 - frame.height()));
    return {x, y};
}

// Finds a place for a further window by walking down a diagonal from the last one. The order of
// taken matters, as its last entry is where the walk begins; the others only mark places as
// occupied.
QRect cascadedFrame(const std::vector<QPoint> &taken, const QSize &frame, const QSize &minimum, const QRect &available,
                    int step)
{
    // The corner just past the area, so that the sums below can be compared with <= and the room
    // left is a plain subtraction.
    const QPoint end = available.bottomRight() + QPoint(1, 1);
    // Tested with the minimum size, not the wanted one: a place is good enough if the window can
    // be shrunk to fit there.
    const auto fits = [&](QPoint at) {
        return at.x() + minimum.width() <= end.x() && at.y() + minimum.height() <= end.y();
    };
    // A place less than a step from a window's counts as taken: the frame the window manager
    // drew may have moved that window a few pixels from where it was put.
    const auto isTaken = [&](QPoint at) {
        // Both distances must be below the step. With step 20, a window recorded at (44, 52) still
        // takes (40, 40), but leaves (60, 72) free.
        return std::any_of(taken.begin(), taken.end(), [&](QPoint other) {
            return std::abs(other.x() - at.x()) < step && std::abs(other.y() - at.y()) < step;
        });
    };
    // With no other window the walk begins in the area's top left corner, which is then free at
    // once.
    QPoint at = taken.empty() ? available.topLeft() : taken.back() + QPoint(step, step);
    // One round of the screen at most: where every place is taken, the first one is used.
    const int places = 2 + (available.width() + available.height()) / std::max(1, step);
    // Stands for "no place tried yet" until the first pass of the loop.
    QPoint first(-1, -1);
    for (int tried = 0; tried < places; ++tried, at += QPoint(step, step)) {
        // A place outside the area or too near its end sends the walk back to the top left corner.
        // This comes before the taken test, so the corner itself is checked against the other
        // windows too.
        if (!available.contains(at) || !fits(at))
            at = available.topLeft();
        // Recorded after the wrap above, so the fallback is a place that passed the test or the
        // corner, not the raw starting point.
        if (first == QPoint(-1, -1))
            first = at;
        if (!isTaken(at))
            break;
    }
    if (isTaken(at))
        at = first;
    // What is left between the chosen place and the far corner of the area.
    const QSize room(end.x() - at.x(), end.y() - at.y());
    // Shrinks first and applies the minimum second, so the minimum wins in an area too small for
    // it. At (900, 300) in 1920 by 1080 the room is 1020 by 780, and a frame of 1070 by 690
    // becomes 1020 by 690, provided the minimum is no larger.
    return {at, frame.boundedTo(room).expandedTo(minimum)};
}
} // namespace MainWindowControls
