#include "importexport/SqlDumpText.h"

#include "platform/SqlText.h"

#include <sqlite3.h>

namespace {

void keep(QStringList &statements, const QByteArray &piece)
{
    const QString text = QString::fromUtf8(piece).trimmed();
    if (!platform::isBlankSql(text))
        statements << text;
}

// The first word of a statement, after blanks and comments, in upper case.
QString firstWord(const QString &statement)
{
    int i = 0;
    const int n = int(statement.size());
    while (i < n) {
        if (statement[i].isSpace()) {
            ++i;
        } else if (statement.mid(i, 2) == QLatin1String("--")) {
            const int end = int(statement.indexOf(QLatin1Char('\n'), i));
            i = end < 0 ? n : end + 1;
        } else if (statement.mid(i, 2) == QLatin1String("/*")) {
            const int end = int(statement.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int end = i;
    while (end < n && statement[end].isLetter())
        ++end;
    return statement.mid(i, end - i).toUpper();
}

} // namespace

namespace SqlDumpText {

QStringList statements(const QString &text)
{
    QStringList result;
    QByteArray bytes = text.toUtf8();
    char *data = bytes.data(); // detached: the candidate end is marked in place, not copied
    qsizetype start = 0;
    for (qsizetype i = bytes.indexOf(';'); i >= 0; i = bytes.indexOf(';', i + 1)) {
        const char after = data[i + 1]; // the terminating NUL when i is the last byte
        data[i + 1] = '\0';
        const bool complete = sqlite3_complete(data + start) != 0;
        data[i + 1] = after;
        if (!complete)
            continue;
        keep(result, bytes.mid(start, i - start + 1));
        start = i + 1;
    }
    keep(result, bytes.mid(start));
    return result;
}

Transaction transactionStatement(const QString &statement)
{
    const QString word = firstWord(statement);
    if (word == QLatin1String("BEGIN"))
        return Transaction::Begin;
    if (word == QLatin1String("COMMIT") || word == QLatin1String("END"))
        return Transaction::Commit;
    if (word == QLatin1String("ROLLBACK"))
        return Transaction::Rollback;
    return Transaction::None;
}

} // namespace SqlDumpText
