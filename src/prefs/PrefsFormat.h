#pragma once
// The text forms of the preferences file, as pure functions of values: how a line's value is
// found, how numbers, yes/no words and versions are read, and how multi-line queries are kept
// on one line. The reader and the writer share them; tests use them without any file.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>

namespace Prefsmodule {

// The value of a line: the text after its first colon less the one character right after it
// (the blank the writer puts there), trimmed. Nothing when the line holds no colon.
std::optional<QString> linevalue(const QString &line);

// The leading decimal number of `value`, truncated toward zero; 0 when there is none.
int64_t numbervalue(const QString &value);

// Whole-value word test, ignoring case ("YES", "yes" and "Yes" are one word).
bool isword(const QString &value, const char *word);

// The version number of a version text: its dots removed, read as a number. A dotted version
// later than the newest known layout (4.1.3) whose dot-less number reads lower (4.2 gives 42)
// counts as that newest layout, 413, so a newer file is never handed to the oldest reader.
int64_t versionnumber(const QString &versiontext);
inline constexpr int64_t newestlayout = 413;

// The number format for n decimal places: -1 "-1", 0 "0", n > 0 "0." and n "#", other
// negative n "0.".
QString decimalplacesformat(int64_t places);

// A query entry on one line, exactly as written: a backslash becomes "\\", a line feed "\n",
// a carriage return "\r", a tab "\t", other control characters and the blanks at either end
// (which reading trims) "\uXXXX". unescapequery reverses it, every text coming back as it was.
// Files carry the marker line `queryescapesline` before their queries when written this way.
QString escapequery(const QString &entry);
QString unescapequery(const QString &value);
// How files without the marker were written: every line break was the two characters "\r",
// and every "\r" pair reads back as the platform's line end (other backslashes stay as they are).
QString unescapelegacyquery(const QString &value);
inline constexpr const char *queryescapesline = "Query Text Escapes: 2";

// The fields of a value whose fields are joined by "|" (a saved connection, the default column
// of new tables): each field escaped as a query entry is, and a "|" inside it written
// "\u007c", so that every "|" of the value separates fields and any text comes back exactly.
// Files carry the marker line `fieldescapesline` when written this way; in files without it a
// value is split at every "|" and its fields are taken as they stand.
QString joinfields(const QStringList &fields);
QStringList splitfields(const QString &value);
inline constexpr const char *fieldescapesline = "Field Escapes: 1";

// The entries of the "Recent Items" value: split at every "|" that the shell-path form has not
// escaped with a backslash (a "|" inside a path is written "\|"). An empty value gives none.
QStringList splitrecentitems(const QString &value);
// The plain path of a shell path (backslash escapes and single quotes undone); nothing when it
// is not in a supported form: an absolute path.
std::optional<QString> pathfromshellpath(const QString &shellpath);

// A text value that must stay on its line: any raw line break becomes a blank, so a stray
// break can never shift the positional lines that follow.
QString singleline(const QString &value);

} // namespace Prefsmodule
