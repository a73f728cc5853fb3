#include "views/ViewValueFormat.h"

#include <QtCore/QRegularExpression>

#include <cmath>

namespace ViewValueFormat {

namespace {
// Where the quoted name, string or comment that starts at `i` ends (one past it).
qsizetype skipQuotedOrComment(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
    if (c == u'-' && next == u'-') {
        const qsizetype end = text.indexOf(u'\n', i);
        return end < 0 ? text.size() : end + 1;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? text.size() : end + 2;
    }
    const QChar close = c == u'[' ? QChar(u']') : c;
    for (qsizetype j = i + 1; j < text.size(); ++j) {
        if (text.at(j) != close)
            continue;
        // A doubled quote stands for itself inside the quotes.
        if (close != u']' && j + 1 < text.size() && text.at(j + 1) == close) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return text.size();
}

bool startsQuotedOrComment(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
    return c == u'"' || c == u'\'' || c == u'`' || c == u'[' || (c == u'-' && next == u'-') ||
           (c == u'/' && next == u'*');
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }
} // namespace

std::optional<QString> selectOfView(const QString &createStatement)
{
    const QString &text = createStatement;
    int depth = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (startsQuotedOrComment(text, i)) {
            i = skipQuotedOrComment(text, i);
            continue;
        }
        const QChar c = text.at(i);
        if (!isWordChar(c)) {
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isWordChar(text.at(end)))
            ++end;
        if (depth == 0 && QStringView(text).mid(i, end - i).compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
            QString select = text.mid(end);
            qsizetype start = 0;
            while (start < select.size() && select.at(start).isSpace())
                ++start;
            select.remove(0, start);
            if (select.isEmpty())
                return std::nullopt;
            select.replace(QLatin1String("\r\n"), QLatin1String("\r"));
            select.replace(QLatin1Char('\n'), QLatin1Char('\r'));
            return select;
        }
        i = end;
    }
    return std::nullopt;
}

QString booleanText(const QString &text, const QString &booleanFormatSetting)
{
    const bool isTrue = text == QLatin1String("1") || text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    const bool words = booleanFormatSetting.compare(QLatin1String("True,False"), Qt::CaseInsensitive) == 0;
    if (words)
        return isTrue ? QStringLiteral("True") : QStringLiteral("False");
    return isTrue ? QStringLiteral("1") : QStringLiteral("0");
}

bool isBooleanWord(const QString &text)
{
    return text == QLatin1String("1") || text == QLatin1String("0") ||
           text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

QString plainText(const QString &text) { return text.trimmed().isEmpty() ? QString() : text; }

QString errorLine(const QString &error)
{
    QString line = QStringLiteral("Last Error Message: ") + error;
    static const QRegularExpression noSuchFunction(QStringLiteral("^no such function: (\\S+)"));
    if (const QRegularExpressionMatch missing = noSuchFunction.match(error); missing.hasMatch())
        line += QStringLiteral(" \u2014 the view calls %1, a function of the program that made the file, which "
                               "this program does not have.")
                    .arg(missing.captured(1));
    return line;
}

QString evenColumnWidth(int listWidth, int columnCount)
{
    const int available = listWidth - 16;
    if (columnCount <= 0 || available <= columnCount * 125)
        return QStringLiteral("125");
    return QString::number(int64_t(std::floor(double(available) / columnCount)));
}

namespace {
QString grouped(int64_t count)
{
    QString digits = QString::number(count < 0 ? -count : count);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}
} // namespace

QString statusText(int64_t records, double queryMicros, double displayMicros)
{
    return QStringLiteral("Records: ") + grouped(records) + QStringLiteral("   ") +
           QString::number(queryMicros / 1000000.0, 'f', 3) + QStringLiteral("s/") +
           QString::number(displayMicros / 1000000.0, 'f', 3) + QStringLiteral("s");
}

} // namespace ViewValueFormat
