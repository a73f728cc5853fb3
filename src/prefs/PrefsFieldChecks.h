#pragma once
// What each field of the preferences file may hold, as pure functions of its text: a file
// whose first line is intact may still hold damaged fields (a disk fault, a hand edit, another
// program's bytes), and a field that holds what it cannot hold is not taken as a setting. The
// reader checks every field with these before it sets anything; the Preferences window offers
// the same words in its popups.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace Prefsmodule {

// The words the word fields may hold (besides the empty text, their initial value), one a line
// as the Preferences window's popups list them; "-" lines are separators, never a value.
inline constexpr const char *encodingchoices =
    "UTF8\n-\nWin Arabic\nWin Baltic Rim\nWin Cyrillic\nWin Greek\nWin Korean\nWin Latin 1\nWin Latin 2\n"
    "Win Vietnamese\n-\nK018-R\n-\nShift-JIS\n-\nISO Arabic\nISO Cyrillic\nISO Greek\nISO Hebrew\nISO Latin 1\n"
    "ISO Latin 2";
inline constexpr const char *comparatorchoices = "=\n<>\n>\n>=\n<\n<=\ncontains\ndoes not contain\nstarts with\n"
                                                 "ends with\n-\nis empty\nis non empty";
inline constexpr const char *contentbuttonchoices = "Search\nShow All\nLast XXX";
inline constexpr const char *booleanformatchoices = "TRUE,FALSE\n1,0";

// The numbers the Preferences window takes for its size fields: the reader takes no other from
// a file (a row height of 0 draws no row at all).
struct NumberRange {
    int64_t lowest, highest;
};
inline constexpr NumberRange contenttextsizes{0, 200}; // 0: the font's own size
inline constexpr NumberRange contentrowheights{1, 500};
inline constexpr NumberRange querytextsizes{8, 200};

namespace FieldChecks {

// "Yes" or "No", in any case.
bool isyesno(const QString &value);
// A decimal number (optional sign, digits, optional fraction) whose whole part lies in
// [lowest, highest].
bool isnumberin(const QString &value, int64_t lowest, int64_t highest);
// One of the lines of `choices` (separators aside), ignoring case; or empty when `emptyallowed`.
bool isoneof(const QString &value, const char *choices, bool emptyallowed);
// Text that came from valid UTF-8 (no replacement character) and is no longer than any real
// setting: what a field of escaped text (a saved connection's, the default column's) may hold.
bool isvalidtext(const QString &value);
// Valid text that holds no control character other than a tab: what a one-line setting holds.
bool isplaintext(const QString &value);
// Empty, or an absolute path in plain text.
bool ispath(const QString &value);
// Two numbers joined by "|", each within any screen's reach.
bool iswindowposition(const QString &value);

// What each setting's field may hold, for every layout that has the field.
bool isencoding(const QString &value);
bool isdefaulttab(const QString &value);
bool isquerylimit(const QString &value);
// Each size field within its range above.
bool iscontenttextsize(const QString &value);
bool iscontentrowheight(const QString &value);
bool isquerytextsize(const QString &value);
bool isbooleanformat(const QString &value);
bool isdecimalplaces(const QString &value);
bool isqueriestosave(const QString &value);
bool iscontentbutton(const QString &value);
bool iscomparator(const QString &value);
// The seven fields of the new table's default column.
bool isdefaultrow(const QStringList &fields);
// A saved connection's fields (fields missing at its end are empty): valid texts and a port a
// server can have.
bool isconnection(const QStringList &fields);

} // namespace FieldChecks

} // namespace Prefsmodule
