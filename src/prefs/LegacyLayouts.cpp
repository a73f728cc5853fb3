// The positional lines of each older preferences layout, line 3 onward, as their readers take
// them. The readers never compare a line's key: a line's place alone says what it holds.
#include "prefs/LegacyLayouts.h"
#include "prefs/Prefsmodule.h"
#include "prefs/PrefsFieldChecks.h"

namespace Prefsmodule {

namespace {

using K = LegacyLineKind;
using namespace FieldChecks;

// Older files join the default column's fields with "|" and escape none of them.
bool holdsdefaultrow(const QString &value) { return isdefaultrow(value.split(QLatin1Char('|'))); }

// The one line that fills two settings, so it names no target: apply cuts the value at "|" and
// puts the first part in winleft and the second in wintop. "120|80" gives 120 and 80.
constexpr LegacyLine winpos{"Winpos", iswindowposition, K::WindowPosition};
// The initialisers after the kind go by position: text, number, flag, after. The two nullptrs step
// over text and number to reach flag. apply dereferences the pointer its kind calls for without a
// null test, so kind and filled pointer must agree.
constexpr LegacyLine filebrowser{"Present File Browser", isyesno, K::TwoWayFlag, nullptr, nullptr, &openfilenavsheet};
constexpr LegacyLine encoding{"Encoding", isencoding, K::Text, &defaultencoding};
constexpr LegacyLine tab{"Default Tab", isdefaulttab, K::Number, nullptr, &defaulttab};
constexpr LegacyLine limit{"Query limit", isquerylimit, K::Number, nullptr, &querylimit};
// Nothing is stored, yet the entry has to stay in its lists: reading it consumes one line of the
// file, and without it every later value would be matched to the wrong setting. The value is still
// checked, so a bad one is told as damaged.
constexpr LegacyLine smallarrows{"Small arrows", isyesno, K::Skip};
constexpr LegacyLine font{"Content Text Font", isplaintext, K::Text, &ContentTextFont};
constexpr LegacyLine textsize{"Content Text Size", iscontenttextsize, K::Number, nullptr, &ContentTextSize};
constexpr LegacyLine rowheight{"Content Row Height", iscontentrowheight, K::Number, nullptr, &ContentRowHeight};
// The file's question is the reverse of the setting's: "no" to inline editing turns
// EditTextContentInSepEditor on. A "yes" does not turn it off, it keeps whatever the setting held
// before the reading.
constexpr LegacyLine inlineedit{"Content Double Click Inline Edit", isyesno, K::NotYesFlag, nullptr, nullptr,
                                &EditTextContentInSepEditor};
// With 410 as its limit, a file of version 411 has this line read, while for 410 the entry is
// passed over without consuming a line, so the next entry takes that line instead.
constexpr LegacyLine booleanformat{
    "Boolean Field Format", isbooleanformat, K::Text, &BooleanFieldFormat, nullptr, nullptr, 410};
// The value is stored raw here, with its fields unescaped. readlegacyfile passes the setting
// through DefaultColumn::fromunescaped once the reading ends, also when a fault ended it, and only
// then is it in the current form.
constexpr LegacyLine defaultrow{"New Table Default Row", holdsdefaultrow, K::Text, &newtabledefaultrow};
// A "no" in the file does not clear this flag, so a value that was already True before the reading
// survives it.
constexpr LegacyLine loadimmediately{"Load Records Immediately", isyesno, K::OneWayFlag, nullptr, nullptr,
                                     &loadrecsimmediately};
constexpr LegacyLine limitresult{"Limit Query Result", isyesno, K::OneWayFlag, nullptr, nullptr, &limitqueryresult};
// Has no version limit: the list that uses it reads the line whatever number the file's first line
// gave.
constexpr LegacyLine mostrecent{"Load Most Recent Records", isyesno, K::TwoWayFlag, nullptr, nullptr,
                                &loadmostrecentrecords};
// The same setting with a version limit, for the lists from 218 on. It is tested against
// prefsversion, not against the layout's own range.
constexpr LegacyLine mostrecentfrom205{"Load Most Recent Records", isyesno, K::TwoWayFlag, nullptr, nullptr,
                                       &loadmostrecentrecords,     204};
// Version 218 is the first to pass this limit (218 > 217); at 217 no line is consumed for it.
constexpr LegacyLine columnwidthsfrom218{"Auto Manage Column Widths", isyesno, K::TwoWayFlag, nullptr, nullptr,
                                         &automanageColumnWidths,     217};
constexpr LegacyLine queries{"Queries to Save", isqueriestosave, K::Number, nullptr, &numberofqueriestostore};
constexpr LegacyLine situate{"Situate window", isyesno, K::OneWayFlag, nullptr, nullptr, &openwindowtolast};
// Has no target pointer: readrecentitems splits the value in the way the layout's recentform says
// and appends the files that still exist. An empty value adds nothing.
constexpr LegacyLine recent{"Recent Items", isplaintext, K::RecentItems};
// Acts on "no" alone, setting dontding and, when the hook is there, the menu's check mark. A "yes"
// changes neither.
constexpr LegacyLine ding{"Ding", isyesno, K::Ding};
constexpr LegacyLine contentbutton{"Default Content Button", iscontentbutton, K::Text, &defaultcontentbutton};
constexpr LegacyLine comparator{"Default Comparator", iscomparator, K::Text, &defaultcomparator};
// The last positional line of the two oldest lists; whatever follows it there goes to
// readtailline, which goes by key instead of place.
constexpr LegacyLine directory{"Last Directory", ispath, K::Text, &lastdirectory};
constexpr LegacyLine querytextsize{"Special Query default text size", isquerytextsize, K::Number, nullptr,
                                   &customquerytextsize};

// Order is the whole meaning of these lists: each entry that applies takes the next line of the
// file. An entry added, dropped or moved shifts all values after it into other settings or has
// them told as damaged.
constexpr LegacyLine lines145[] = {winpos,  encoding, tab,    limit, smallarrows,   loadimmediately, limitresult,
                                   queries, situate,  recent, ding,  contentbutton, comparator,      directory};
// As the list before, with the file browser line in second place.
constexpr LegacyLine lines146[] = {winpos,          filebrowser, encoding, tab,     limit,  smallarrows,
                                   loadimmediately, limitresult, queries,  situate, recent, ding,
                                   contentbutton,   comparator,  directory};
// The default row takes the place of the small arrows line, and the query text size is added at
// the end.
constexpr LegacyLine lines196[] = {winpos,          filebrowser, encoding,  tab,          limit,  defaultrow,
                                   loadimmediately, limitresult, queries,   situate,      recent, ding,
                                   contentbutton,   comparator,  directory, querytextsize};
// Adds the most recent records line after the limit result line.
constexpr LegacyLine lines206[] = {winpos,      filebrowser, encoding,     tab,     limit,  defaultrow, loadimmediately,
                                   limitresult, mostrecent,  queries,      situate, recent, ding,       contentbutton,
                                   comparator,  directory,   querytextsize};
// Adds the column widths line after the most recent records line, which is now the version-limited
// entry.
constexpr LegacyLine lines218[] = {winpos,
                                   filebrowser,
                                   encoding,
                                   tab,
                                   limit,
                                   defaultrow,
                                   loadimmediately,
                                   limitresult,
                                   mostrecentfrom205,
                                   columnwidthsfrom218,
                                   queries,
                                   situate,
                                   recent,
                                   ding,
                                   contentbutton,
                                   comparator,
                                   directory,
                                   querytextsize};
// Adds the content font, text size and row height between the query limit and the default row.
constexpr LegacyLine lines304[] = {winpos,
                                   filebrowser,
                                   encoding,
                                   tab,
                                   limit,
                                   font,
                                   textsize,
                                   rowheight,
                                   defaultrow,
                                   loadimmediately,
                                   limitresult,
                                   mostrecentfrom205,
                                   columnwidthsfrom218,
                                   queries,
                                   situate,
                                   recent,
                                   ding,
                                   contentbutton,
                                   comparator,
                                   directory,
                                   querytextsize};
// Adds the inline edit line after the row height.
constexpr LegacyLine lines314[] = {winpos,
                                   filebrowser,
                                   encoding,
                                   tab,
                                   limit,
                                   font,
                                   textsize,
                                   rowheight,
                                   inlineedit,
                                   defaultrow,
                                   loadimmediately,
                                   limitresult,
                                   mostrecentfrom205,
                                   columnwidthsfrom218,
                                   queries,
                                   situate,
                                   recent,
                                   ding,
                                   contentbutton,
                                   comparator,
                                   directory,
                                   querytextsize};
// Adds the boolean format line after the inline edit line. This list also serves any version above
// 411, through the fallback in legacylayout.
constexpr LegacyLine lines411[] = {winpos,
                                   filebrowser,
                                   encoding,
                                   tab,
                                   limit,
                                   font,
                                   textsize,
                                   rowheight,
                                   inlineedit,
                                   booleanformat,
                                   defaultrow,
                                   loadimmediately,
                                   limitresult,
                                   mostrecentfrom205,
                                   columnwidthsfrom218,
                                   queries,
                                   situate,
                                   recent,
                                   ding,
                                   contentbutton,
                                   comparator,
                                   directory,
                                   querytextsize};

using R = RecentItemsForm;
// upto, lines, reads autocommit, old credentials, autocommit notice, recent form, connections,
// restores breaks, catch-all.
const LegacyLayout layouts[] = {
    {145, lines145, true, false, false, R::VolumePaths, false, false, false},
    {195, lines146, true, false, false, R::PosixPaths, false, true, false},
    {205, lines196, false, false, true, R::PosixPaths, true, true, true},
    {217, lines206, false, false, true, R::PosixPaths, true, true, true},
    {218, lines218, false, true, true, R::ShellPaths, true, true, true},
    {313, lines304, true, true, true, R::ShellPaths, true, true, true},
    {410, lines314, true, true, true, R::ShellPaths, true, true, true},
    {411, lines411, true, true, true, R::ShellPaths, true, true, true},
};

} // namespace

// The reference is to a row of a static table, so a LegacyReading may hold on to it for as long as
// it runs.
const LegacyLayout &legacylayout(int64_t version)
{
    // The first row whose upto is not below the version wins, so rows must stay in ascending
    // order. For 196, the rows 145 and 195 are too low and 205 is taken, which gives lines196; 304
    // lands on the row 313.
    for (const LegacyLayout &layout : layouts)
        if (version <= layout.upto)
            return layout;
    // A version above the last upto gets the newest legacy layout.
    return layouts[std::size(layouts) - 1];
}

} // namespace Prefsmodule
