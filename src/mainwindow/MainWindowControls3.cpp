// The control tables of the third to fifth creation steps, in creation order. Columns as in
// MainWindowControls.cpp, plus each row's further design values ("key=value;...").
#include "mainwindow/MainWindowControls.h"

#include <array>

namespace {
using K = MainWindowControlKind;
// Rows on this panel carry a page number from 0 to 4. Rows inside a nested container such as
// "Rectangle2" still give left and top in the panel's coordinates, not the container's:
// StaticText15 stands at 187, 548 within Rectangle4 at 175, 541, so it is 12 right and 7 down from
// that strip's corner.
constexpr const char *kPanel = "TabPanel1";
// Must match the name of the Rectangle2 row letter for letter, since a container is found by name.
// That row stands before qstringstatic in the third step because a container has to exist before
// what it holds.
constexpr const char *kStatusStrip = "Rectangle2";
// Its strip is locked LTR, so it stays at the top and widens with the window. The labels and
// pictures in it are locked LT and stay put, while PopupMenu9 is locked TR and keeps its 31 pixels
// from the strip's right edge (1069 less 841 + 197).
constexpr const char *kFieldHeader = "Rectangle3";
// The strip and its label both have B without T, so they move down together. With a content area
// 50 higher, the strip goes from 541 to 591 and the label from 548 to 598, and the 7 pixels
// between their tops remain.
constexpr const char *kIndexHeader = "Rectangle4";
// Goes with page -1 in the rows that use it. Some of those rows stand outside the 1070 by 710
// design area, and their locks keep them there: PushButton7 at left 1136 is locked RB, so it stays
// 66 pixels beyond the right edge at any width.
constexpr const char *kWindow = "";

// Footer splitters: the up-down ones keep their Top between limits (or between limits taken
// from the window's height), the left-right one its Left.
constexpr const char *kViewsSplitter = "type=3;mintop=137;maxtop=319;mintopfromwintop=173;maxtopfromwinheight=445";
// Uses the keys of the views splitter with its own limits, plus one flag. The flag is written with
// "=1" because designValues refuses a pair that has no "=". The pairs come out in the order
// written, starting with (type, 3) and (mintop, 176).
constexpr const char *kQuerySplitter =
    "type=3;mintop=176;maxtop=319;mintopfromwintop=173;maxtopfromwinheight=200;topbyoutsideformula=1";
// Belongs to structuresplitter1, designed at top 516, between mintop 300 and maxtop 558. The field
// buttons share that top and height, and ScrollBar3 ends there (58 + 458 = 516), so a change to
// the designed top has to be carried through to those rows as well.
constexpr const char *kFieldSplitter = "type=3;topsbyformula=1;mintopfromwintop=400;maxtopfromwinheight=44;mintop=300;maxtop=558";
// Limits Left instead of Top, which leaves 100 pixels of travel (262 less 162). Canvas581 ends at
// 159 + 15 = 174, exactly where Canvas121 begins, so the two rows have to be changed together.
constexpr const char *kTableListSplitter = "type=4;minleft=162;maxleft=262";
// For footer segments without caption, icon or help tag that close the gaps between buttons. The
// wide ones are locked LRB and take up the change in width, while the buttons to their right only
// move. With 100 more pixels, Canvas64 grows from 818 to 918 and ends at 917, where Canvas635,
// moved from 817, now starts.
constexpr const char *kFiller = "type=2";
// This key is the footer segments' own. A label row spells its alignment "align", as ORDERLabel
// does, so this constant can't be reused there.
constexpr const char *kCentred = "textalignment=2";
// Colours are six hex digits without a leading "#", because hexColor throws std::invalid_argument
// for anything else. DADEE8 is red 218, green 222, blue 232. Both header strips of the structure
// page share this string, so an edit changes the two together.
constexpr const char *kHeaderStrip = "fill=DADEE8;borderwidth=0;topleft=000000;bottomright=000000";
// ORDERLabel repeats these two pairs in its own string, because it adds an alignment. A new
// heading colour has to be entered there too if the headings are to stay alike.
constexpr const char *kHeading = "textcolor=3F3F3F;bold=1";

// name, index, kind, page, container, left, top, width, height, locks, text, picture, help tag,
// visible, tab stop, tab index, text size, column count, column widths, design values
constexpr std::array kThirdStep = std::to_array<MainWindowControlSpec>({
    {"Canvas61", -1, K::FooterBarCanvas, 1, kPanel, 1027, 119, 43, 24, "R", "A", "", "", true, true, 104, 16, 0, "", kCentred},
    {"Canvas62", -1, K::FooterBarCanvas, 1, kPanel, 99, 119, 886, 24, "LR", "", "", "", true, true, 105, 0, 0, "", kViewsSplitter},
    {"Rectangle2", -1, K::Rectangle, 0, kPanel, -2, 639, 1072, 28, "LRB", "", "", "", true, true, 60, 0, 0, "",
     "fill=DEDEDE;borderwidth=1;topleft=A2A2A2;bottomright=A2A2A2"},
    {"qstringstatic", -1, K::Label, 0, kStatusStrip, 5, 642, 1056, 24, "LRB", "...", "", "", true, true, 0, 9, 0, "", "multiline=1"},
    {"Canvas632", -1, K::FooterBarCanvas, 1, kPanel, 943, 666, 42, 24, "RB", "", "footerduplicate", "Duplicate View", true, true, 106, 0, 0, ""},
    {"Canvas633", -1, K::FooterBarCanvas, 1, kPanel, 901, 666, 42, 24, "RB", "", "", "", true, true, 107, 0, 0, "", kFiller},
    {"Canvas634", -1, K::FooterBarCanvas, 1, kPanel, 859, 666, 42, 24, "RB", "", "footersummation", "Sum Rows", true, true, 108, 0, 0, ""},
    {"Canvas63", -1, K::FooterBarCanvas, 1, kPanel, 1027, 666, 43, 24, "RB", "", "footeraddrecord", "Add View", true, true, 109, 0, 0, ""},
    {"Canvas631", -1, K::FooterBarCanvas, 1, kPanel, 985, 666, 42, 24, "RB", "", "footerdeleterecord", "Delete View", true, true, 110, 0, 0, ""},
    {"Canvas635", -1, K::FooterBarCanvas, 1, kPanel, 817, 666, 42, 24, "RB", "", "footerresizecolumns", "Resize column widths", true, true, 111,
     0, 0, ""},
    {"EditField5", -1, K::TextArea, 1, kPanel, 0, 45, 1070, 75, "LTR", "", "", "", true, true, 112, 11, 0, "",
     "readonly=1;textcolor=4D4D4D;backcolor=E5E5E5"},
    {"Canvas64", -1, K::FooterBarCanvas, 1, kPanel, -1, 666, 818, 24, "LRB", "", "", "", true, true, 113, 0, 0, "", kFiller},
    {"Canvas4", -1, K::FooterBarCanvas, 0, kPanel, 973, 666, 32, 24, "RB", "", "footerduplicate", "Duplicate selected records.", true, true, 98,
     0, 0, ""},
    {"runquerybutton", -1, K::FooterBarCanvas, 2, kPanel, 952, 157, 118, 24, "R", "Run Query", "", "", true, true, 102, 0, 0, "", kCentred},
    {"Canvas65", -1, K::FooterBarCanvas, 2, kPanel, 910, 157, 42, 24, "R", "A", "", "", true, true, 103, 16, 0, "", kCentred},
    {"Canvas66", -1, K::FooterBarCanvas, 2, kPanel, 868, 157, 42, 24, "R", "A", "", "", true, true, 104, 11, 0, "", kCentred},
    {"Canvas67", -1, K::FooterBarCanvas, 2, kPanel, 826, 157, 42, 24, "R", "", "footerredo", "Forward", true, true, 105, 0, 0, ""},
    {"Canvas68", -1, K::FooterBarCanvas, 2, kPanel, 784, 157, 42, 24, "R", "", "footerundo", "Back", true, true, 106, 0, 0, ""},
    {"SpecialQuerySplitter", -1, K::FooterBarCanvas, 2, kPanel, 141, 157, 643, 24, "LR", "", "", "", true, true, 107, 0, 0, "", kQuerySplitter},
    {"Canvas69", -1, K::FooterBarCanvas, 2, kPanel, -1, 666, 986, 24, "LRB", "", "", "", true, true, 108, 0, 0, "", kFiller},
    {"Canvas70", -1, K::FooterBarCanvas, 2, kPanel, 1027, 666, 43, 24, "RB", "", "footersummation", "Sum Rows", true, true, 109, 0, 0, ""},
    {"Canvas701", -1, K::FooterBarCanvas, 2, kPanel, 985, 666, 42, 24, "RB", "", "footerresizecolumns", "Resize column widths", true, true, 110,
     0, 0, ""},
    {"Canvas161", -1, K::FooterBarCanvas, 3, kPanel, -1, 666, 32, 24, "LB", "", "footerrefresh", "Refresh tables.", true, true, 89, 0, 0, ""},
    {"Canvas582", -1, K::FooterBarCanvas, 3, kPanel, 31, 666, 32, 24, "LB", "", "", "", true, true, 90, 0, 0, "", kFiller},
    {"Canvas171", -1, K::FooterBarCanvas, 3, kPanel, 63, 666, 32, 24, "B", "", "footerduplicate", "Duplicate a table.", true, true, 91, 0, 0, ""},
    {"Canvas181", -1, K::FooterBarCanvas, 3, kPanel, 95, 666, 32, 24, "B", "", "footerdeleterecord", "Drop Table", true, true, 92, 0, 0, ""},
    {"Canvas191", -1, K::FooterBarCanvas, 3, kPanel, 127, 666, 32, 24, "B", "", "footeraddrecord", "Add a Table.", true, true, 93, 0, 0, ""},
    {"Canvas581", -1, K::FooterBarCanvas, 3, kPanel, 159, 666, 15, 24, "LB", "", "", "", true, true, 94, 0, 0, "", kTableListSplitter},
    {"Canvas121", -1, K::FooterBarCanvas, 3, kPanel, 174, 666, 32, 24, "LB", "", "footerrefresh", "Refresh indexes", true, true, 95, 0, 0, ""},
    {"Canvas59", -1, K::FooterBarCanvas, 3, kPanel, 206, 666, 779, 24, "LRB", "", "", "", true, true, 96, 0, 0, "", kFiller},
});

// The row count is deduced, so rows can be added without changing a number, but their order
// matters: Rectangle4 and Rectangle3 must precede the rows they contain. A row may stop after its
// column widths, and its further values then keep the default. Places are chained by hand: on page
// 2 the tabs end at 41 + 30 = 71, where EditField2 starts, and that ends at 71 + 86 = 157, the top
// of the splitter row.
constexpr std::array kFourthStep = std::to_array<MainWindowControlSpec>({
    {"Canvas241", -1, K::FooterBarCanvas, 3, kPanel, 985, 666, 42, 24, "RB", "", "footerdeleterecord", "Delete selected records.", true, true,
     97, 0, 0, ""},
    {"Canvas251", -1, K::FooterBarCanvas, 3, kPanel, 1027, 666, 42, 24, "RB", "", "footeraddrecord", "Add a record.", true, true, 98, 0, 0, "",
     "isrightend=1"},
    {"Rectangle4", -1, K::Rectangle, 3, kPanel, 175, 541, 894, 35, "LRB", "", "", "", true, true, 89, 0, 0, "", kHeaderStrip},
    {"StaticText15", -1, K::Label, 3, kIndexHeader, 187, 548, 100, 23, "LB", "INDEXES (0)", "", "", true, true, 0, 12, 0, "", kHeading},
    {"DeleteFieldButton", -1, K::FooterBarCanvas, 3, kPanel, 985, 516, 42, 24, "RB", "", "footerdeleterecord", "Delete selected field.", true,
     true, 99, 0, 0, ""},
    {"DupFieldButton", -1, K::FooterBarCanvas, 3, kPanel, 943, 516, 42, 24, "RB", "", "footerduplicate", "Duplicate selected field.", true,
     true, 100, 0, 0, ""},
    {"structuresplitter1", -1, K::FooterBarCanvas, 3, kPanel, 175, 516, 768, 24, "LRB", "", "", "", true, true, 101, 0, 0, "", kFieldSplitter},
    {"AddfieldButton", -1, K::FooterBarCanvas, 3, kPanel, 1027, 516, 43, 24, "RB", "", "footeraddrecord", "Add a field.", true, true, 102, 0, 0,
     ""},
    {"Rectangle3", -1, K::Rectangle, 3, kPanel, 175, 0, 894, 41, "LTR", "", "", "", true, true, 94, 0, 0, "", kHeaderStrip},
    {"Canvas48", -1, K::Canvas, 3, kFieldHeader, 358, 9, 25, 25, "LT", "", "reservedwords", "View reserved words", true, true, 3, 0, 0, ""},
    {"Canvas35", -1, K::Canvas, 3, kFieldHeader, 321, 9, 25, 25, "LT", "", "showcreatetable", "Show Create Table", true, true, 2, 0, 0, ""},
    {"StaticText14", -1, K::Label, 3, kFieldHeader, 185, 9, 74, 21, "LT", "FIELDS (0)", "", "", true, true, 4, 12, 0, "", kHeading},
    {"PopupMenu9", -1, K::PopupMenu, 3, kFieldHeader, 841, 14, 197, 16, "TR",
     "Select Default Value\tNULL\tCURRENT_TIMESTAMP\tCURRENT_TIME\tCURRENT_DATE", "", "", false, false, 5, 11, 0, "",
     "font=SmallSystem"},
    {"ProgressWheel2", -1, K::ProgressWheel, 3, kFieldHeader, 466, 5, 32, 32, "LT", "", "", "", false, true, 6, 0, 0, ""},
    {"Canvas37", -1, K::FooterBarCanvas, 4, kPanel, -1, 666, 42, 24, "LB", "", "footerrefresh", "Refresh Triggers", true, true, 75, 0, 0, ""},
    {"Canvas371", -1, K::FooterBarCanvas, 4, kPanel, 1027, 666, 43, 24, "RB", "", "footeraddrecord", "Add a Trigger", true, true, 76, 0, 0, ""},
    {"Canvas372", -1, K::FooterBarCanvas, 4, kPanel, 987, 666, 42, 24, "RB", "", "footerdeleterecord", "Delete Trigger", true, true, 77, 0, 0, ""},
    {"Canvas373", -1, K::FooterBarCanvas, 4, kPanel, 41, 666, 946, 24, "LRB", "", "", "", true, true, 78, 0, 0, "", kFiller},
    {"statictext23", -1, K::Label, 0, kPanel, 686, 13, 136, 20, "LT", "Untitled", "", "", false, true, 99, 0, 0, ""},
    {"ChasingArrows2", -1, K::ProgressWheel, 2, kPanel, 321, 6, 32, 32, "LT", "", "", "", false, true, 111, 0, 0, ""},
    {"TabControlCanvas1", -1, K::TabControlCanvas, 2, kPanel, -1, 41, 1070, 30, "LTR", "", "ApertureTabs", "", true, true, 113, 0, 0, "",
     "textfont=Tahoma;textsize=11;CSVTitles=Tab 1,Tab 2,Tab 3;tabheight=20;InitialTab=0;totaltabswidth=0"},
    {"EditField2", -1, K::TextArea, 2, kPanel, 0, 71, 1070, 86, "LTR", "", "", "", true, true, 114, 11, 0, "",
     "textcolor=4D4D4D;backcolor=FFFFFF"},
    {"Canvas39", -1, K::FooterBarCanvas, 2, kPanel, -1, 157, 32, 24, "LT", "", "footeraddrecord", "Add another custom query tab.", true, true,
     115, 0, 0, ""},
    {"Canvas391", -1, K::FooterBarCanvas, 2, kPanel, 31, 157, 110, 24, "LT", "Clear All", "", "Clear text from all tabs.", true, true, 116, 0,
     0, "", kCentred},
    {"Canvas71", -1, K::Canvas, 0, kPanel, 1054, 624, 15, 15, "RB", "", "scrollbarslowerright15", "", true, true, 107, 0, 0, ""},
    {"ORDERLabel", -1, K::Label, 0, kPanel, 295, 56, 70, 19, "LT", "ORDER BY", "", "", true, true, 110, 12, 0, "",
     "align=2;textcolor=3F3F3F;bold=1"},
    {"ORDERPopup", -1, K::PopupMenu, 0, kPanel, 373, 57, 221, 18, "LT", "", "", "", true, true, 111, 11, 0, "", "font=SmallSystem"},
    {"PushButton5", -1, K::PushButton, 0, kPanel, 753, 82, 80, 20, "LT", "Last XXX", "", "", true, true, 112, 0, 0, ""},
    {"PushButton3", -1, K::PushButton, 0, kPanel, 753, 52, 80, 20, "LT", "Show All", "", "", true, true, 113, 0, 0, ""},
    {"PushButton1", -1, K::PushButton, 0, kPanel, 646, 52, 80, 20, "LT", "Search", "", "Search table by parameters", true, true, 114, 0, 0, ""},
});

// The scroll bars of the content grid follow the thumb while it is dragged and take no focus;
// the field grid's moves on release and takes the focus.
constexpr std::array kFifthStep = std::to_array<MainWindowControlSpec>({
    {"ScrollBar1", -1, K::ScrollBar, 0, kPanel, 1053, 130, 16, 493, "TRB", "", "", "", true, true, 115, 0, 0, "", "live=1;focus=0"},
    {"ScrollBar3", -1, K::ScrollBar, 3, kPanel, 1053, 58, 16, 458, "TRB", "", "", "", true, true, 109, 0, 0, "", "live=0;focus=1"},
    {"ScrollBar2", -1, K::ScrollBar, 0, kPanel, -1, 623, 1054, 16, "LRB", "", "", "", true, true, 116, 0, 0, "", "live=1;focus=0"},
    {"Label5", -1, K::Label, 0, kPanel, 885, 81, 32, 20, "TR", "", "", "", true, true, 117, 9, 0, "", "textcolor=434343"},
    {"StaticText20", -1, K::Label, -1, kWindow, 9, 693, 102, 13, "LB", "...", "", "", true, true, 2, 9, 0, ""},
    {"Timer1", -1, K::Timer1, -1, kWindow, 0, 0, 0, 0, "", "", "", "", true, false, 0, 0, 0, "", "mode=1;period=1000"},
    {"PushButton7", -1, K::PushButton, -1, kWindow, 1136, 23, 80, 20, "RB", "10K", "", "", false, false, 5, 0, 0, ""},
    {"PopupMenu7", -1, K::PopupMenu, -1, kWindow, 255, 784, 138, 18, "LB",
     "UTF8\t-\tWin Arabic\tWin Baltic Rim\tWin Cyrillic\tWin Greek\tWin Latin 1\tWin Latin 2\tWin Vietnamese\t-\tK018-R\t-\tShift-JIS\t-\t"
     "ISO Arabic\tISO Cyrillic\tISO Greek\tISO Hebrew\tISO Latin 1\tISO Latin 2",
     "", "", true, true, 18, 11, 0, "", "font=System"},
    {"Canvas30", -1, K::Canvas, -1, kWindow, 142, 830, 28, 22, "LB", "", "contentwprejudice",
     "Go to content of showing table and reload the table from scratch including any changes to schema.", true, false, 28, 0, 0, ""},
    {"Timer2", -1, K::Timer2, -1, kWindow, 0, 0, 0, 0, "", "", "", "", true, false, 0, 0, 0, "", "mode=0;period=50"},
    {"DumpShell", -1, K::DumpShell, -1, kWindow, 0, 0, 0, 0, "", "", "", "", true, false, 0, 0, 0, ""},
});
} // namespace

namespace MainWindowControls {
// The span points into a constant array with static storage, so nothing is copied and a caller may
// keep the span, or a pointer to a row, for the whole run of the program.
std::span<const MainWindowControlSpec> thirdStep() { return kThirdStep; }
// Nested rows here name containers from this same table, but TabPanel1 is a row in none of the
// three tables, so it must exist before these steps are carried out. The page 3 footer runs across
// two tables: Canvas241 starts at 985, where the third step's Canvas59 ends (206 + 779).
std::span<const MainWindowControlSpec> fourthStep() { return kFourthStep; }
// Unlike the two tables before it, this one mixes in rows with no place, size or locks. A reader
// that handles geometry should ask isNonVisual about a row first.
std::span<const MainWindowControlSpec> fifthStep() { return kFifthStep; }

// A kind not listed here counts as a widget, so a new non-visual kind needs adding both to the
// enum and to this test.
bool isNonVisual(MainWindowControlKind kind)
{
    // Compares kinds by name and not by their position in the enum, so enumerators can be
    // reordered or added after DumpShell without changing the answer. The alias K comes from the
    // unnamed namespace above and is visible only within this source file.
    return kind == K::Timer1 || kind == K::Timer2 || kind == K::DumpShell;
}
} // namespace MainWindowControls
