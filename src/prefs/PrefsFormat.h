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

// A query entry on one line: each line break ("\r\n", "\r" or "\n") becomes the two
// characters backslash and r; reading turns each "\r" pair back into the platform's line end.
QString escapequery(const QString &entry);
QString unescapequery(const QString &value);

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
