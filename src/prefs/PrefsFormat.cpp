#include "prefs/PrefsFormat.h"

#include "platform/text/Text.h"

#include <QtCore/QStringList>

#include <cmath>

namespace Prefsmodule {

std::optional<QString> linevalue(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    return line.mid(colon + 2).trimmed();
}

int64_t numbervalue(const QString &value)
{
    const double number = std::trunc(platform::Val(value));
    // Out-of-range numbers would be undefined as integers; clamp them instead.
    if (!(number > -9.2e18))
        return number < 0 ? INT64_MIN : 0;
    if (number > 9.2e18)
        return INT64_MAX;
    return int64_t(number);
}

bool isword(const QString &value, const char *word)
{
    return value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

namespace {

// True when the dotted version is later than major.minor.patch, comparing part by part.
bool laterthan(const QString &versiontext, const int64_t (&known)[3])
{
    const QStringList parts = versiontext.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < parts.size() || i < 3; ++i) {
        const int64_t part = i < parts.size() ? numbervalue(parts.at(i)) : 0;
        const int64_t knownpart = i < 3 ? known[i] : 0;
        if (part != knownpart)
            return part > knownpart;
    }
    return false;
}

} // namespace

int64_t versionnumber(const QString &versiontext)
{
    QString digits = versiontext;
    const int64_t number = numbervalue(digits.remove(QLatin1Char('.')));
    static const int64_t newest[3] = {4, 1, 3};
    if (number < newestlayout && laterthan(versiontext, newest))
        return newestlayout;
    return number;
}

QString decimalplacesformat(int64_t places)
{
    if (places == -1)
        return QStringLiteral("-1");
    if (places == 0)
        return QStringLiteral("0");
    if (places > 0)
        return QStringLiteral("0.") + QString(qsizetype(std::min<int64_t>(places, 1000)), QLatin1Char('#'));
    return QStringLiteral("0.");
}

namespace {
QString codepointescape(QChar c) { return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')); }
} // namespace

QString escapequery(const QString &entry)
{
    QString text;
    text.reserve(entry.size() + 8);
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const QChar c = entry.at(i);
        const bool atEnd = i == 0 || i == entry.size() - 1;
        if (c == u'\\')
            text += QLatin1String("\\\\");
        else if (c == u'\n')
            text += QLatin1String("\\n");
        else if (c == u'\r')
            text += QLatin1String("\\r");
        else if (c == u'\t')
            text += QLatin1String("\\t");
        else if (c.unicode() < 0x20 || c.category() == QChar::Separator_Line ||
                 c.category() == QChar::Separator_Paragraph || (atEnd && c.isSpace()))
            text += codepointescape(c);
        else
            text += c;
    }
    return text;
}

QString joinfields(const QStringList &fields)
{
    QStringList escaped;
    for (const QString &field : fields)
        escaped << escapequery(field).replace(QLatin1Char('|'), QLatin1String("\\u007c"));
    return escaped.join(QLatin1Char('|'));
}

QStringList splitfields(const QString &value)
{
    QStringList fields = value.split(QLatin1Char('|'));
    for (QString &field : fields)
        field = unescapequery(field);
    return fields;
}

QString unescapequery(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 >= value.size()) {
            text += c;
            continue;
        }
        const QChar code = value.at(i + 1);
        bool isHex = false;
        const ushort unit = code == u'u' ? value.mid(i + 2, 4).toUShort(&isHex, 16) : 0;
        if (code == u'\\')
            text += u'\\';
        else if (code == u'n')
            text += u'\n';
        else if (code == u'r')
            text += u'\r';
        else if (code == u't')
            text += u'\t';
        else if (isHex && value.mid(i + 2, 4).size() == 4)
            text += QChar(unit), i += 4;
        else {
            text += c; // not an escape this writer makes: kept as it stands
            continue;
        }
        ++i;
    }
    return text;
}

QString unescapelegacyquery(const QString &value)
{
    // Matched without regard to case, as every text replacement of the file format is.
    return QString(value).replace(QLatin1String("\\r"), platform::EndOfLine(), Qt::CaseInsensitive);
}

QStringList splitrecentitems(const QString &value)
{
    QStringList entries;
    if (value.isEmpty())
        return entries;
    QString entry;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'|') {
            entries << entry;
            entry.clear();
            continue;
        }
        entry += c;
        if (c == u'\\' && i + 1 < value.size())
            entry += value.at(++i);
    }
    entries << entry;
    return entries;
}

std::optional<QString> pathfromshellpath(const QString &shellpath)
{
    QString path;
    bool quoted = false;
    for (qsizetype i = 0; i < shellpath.size(); ++i) {
        const QChar c = shellpath.at(i);
        if (c == u'\'')
            quoted = !quoted;
        else if (c == u'\\' && !quoted && i + 1 < shellpath.size())
            path += shellpath.at(++i);
        else
            path += c;
    }
    if (quoted || !path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return path;
}

QString singleline(const QString &value)
{
    QString text = value;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace Prefsmodule
