#include "help/HelpFileFormat.h"

#include "platform/system/RuntimeExceptions.h"

namespace {
const QChar cr(13);
const QChar bar(QLatin1Char('|'));

bool startsWithKeyword(const QString &line, const char *keyword)
{
    return line.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
}

// The line behind its keyword and the one character that follows the keyword.
QString afterKeyword(const QString &line, const char *keyword) { return line.mid(int(qstrlen(keyword)) + 1); }
} // namespace

const QString &HelpFileFormat::subtopicIndent()
{
    static const QString indent = QStringLiteral("   ");
    return indent;
}

bool HelpFileFormat::isSubtopic(const QString &row) { return row.startsWith(subtopicIndent()); }

HelpFileFormat::Topics HelpFileFormat::parse(const QString &text)
{
    Topics result;
    if (text.isEmpty())
        return result;
    const QStringList lines = text.split(QChar(10));
    for (const QString &line : lines) {
        if (startsWithKeyword(line, "MAIN TOPIC:"))
            result.topics << afterKeyword(line, "MAIN TOPIC:");
        else if (startsWithKeyword(line, "SUBTOPIC:"))
            result.topics << subtopicIndent() + afterKeyword(line, "SUBTOPIC:");
        else if (startsWithKeyword(line, "DETAIL:"))
            result.contents << afterKeyword(line, "DETAIL:").replace(bar, cr);
    }
    return result;
}

QString HelpFileFormat::write(const QStringList &topics, const QStringList &contents)
{
    if (contents.size() < topics.size())
        throw platform::OutOfBoundsException();
    QStringList lines;
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const QString &row = topics[i];
        lines << (isSubtopic(row) ? QStringLiteral("SUBTOPIC: ") + row.trimmed()
                                  : QStringLiteral("MAIN TOPIC: ") + row);
        lines << QStringLiteral("DETAIL: ") + QString(contents[i]).replace(cr, bar);
    }
    return lines.join(QChar(10));
}
