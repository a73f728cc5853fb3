#include "prefs/PrefsFieldChecks.h"
#include "prefs/DamagedPrefsFile.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace Prefsmodule::FieldChecks {

namespace {
// Longer than any font name, path or format a setting holds.
constexpr qsizetype longestsetting = 4096;
// Window positions beyond this are no screen's.
constexpr int64_t farthestposition = 1000000;
constexpr int64_t mostrows = int64_t(1) << 40;
constexpr int64_t largesttext = 1000;
} // namespace

bool isyesno(const QString &value)
{
    return value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
           value.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0;
}

bool isnumberin(const QString &value, int64_t lowest, int64_t highest)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{1,18}(\\.[0-9]*)?$"));
    if (!number.match(value).hasMatch())
        return false;
    const int64_t whole = value.section(QLatin1Char('.'), 0, 0).toLongLong();
    return whole >= lowest && whole <= highest;
}

bool isoneof(const QString &value, const char *choices, bool emptyallowed)
{
    if (value.isEmpty())
        return emptyallowed;
    if (value == QLatin1String("-"))
        return false;
    const QStringList words = QString::fromUtf8(choices).split(QLatin1Char('\n'));
    return std::any_of(words.begin(), words.end(),
                       [&](const QString &word) { return word.compare(value, Qt::CaseInsensitive) == 0; });
}

bool isvalidtext(const QString &value)
{
    return value.size() <= longestsetting && !value.contains(QChar::ReplacementCharacter);
}

bool isplaintext(const QString &value)
{
    return isvalidtext(value) && std::none_of(value.begin(), value.end(), [](QChar c) {
               return c.category() == QChar::Other_Control && c != QLatin1Char('\t');
           });
}

bool ispath(const QString &value) { return value.isEmpty() || (value.startsWith(u'/') && isplaintext(value)); }

bool iswindowposition(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char('|'));
    return parts.size() == 2 && std::all_of(parts.begin(), parts.end(), [](const QString &part) {
               return isnumberin(part, -farthestposition, farthestposition);
           });
}

bool isencoding(const QString &value) { return isoneof(value, encodingchoices, true); }

bool isdefaulttab(const QString &value) { return isnumberin(value, 0, 4); }

bool isquerylimit(const QString &value) { return isnumberin(value, 0, mostrows); }

bool iscontenttextsize(const QString &value)
{
    return isnumberin(value, contenttextsizes.lowest, contenttextsizes.highest);
}
bool iscontentrowheight(const QString &value)
{
    return isnumberin(value, contentrowheights.lowest, contentrowheights.highest);
}
bool isquerytextsize(const QString &value) { return isnumberin(value, querytextsizes.lowest, querytextsizes.highest); }

bool isbooleanformat(const QString &value)
{
    return isoneof(value, booleanformatchoices, false) || value.compare(QLatin1String("T,F"), Qt::CaseInsensitive) == 0;
}

bool isdecimalplaces(const QString &value)
{
    return value.compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0 || isnumberin(value, -largesttext, largesttext);
}

bool isqueriestosave(const QString &value) { return isnumberin(value, 0, maxlistentries); }

bool iscontentbutton(const QString &value)
{
    return isoneof(value, contentbuttonchoices, true) ||
           value.compare(QLatin1String("showall"), Qt::CaseInsensitive) == 0;
}

bool iscomparator(const QString &value) { return isoneof(value, comparatorchoices, true); }

bool isdefaultrow(const QStringList &fields)
{
    return fields.size() == 7 && std::all_of(fields.begin(), fields.end(), isvalidtext);
}

bool isconnection(const QStringList &fields)
{
    return fields.size() <= 6 && std::all_of(fields.begin(), fields.end(), isvalidtext) &&
           (fields.size() < 5 || fields.at(4).isEmpty() || isnumberin(fields.at(4), 0, 65535));
}

} // namespace Prefsmodule::FieldChecks
