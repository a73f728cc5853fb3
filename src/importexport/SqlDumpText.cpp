#include "importexport/SqlDumpText.h"

#include "platform/SqlText.h"

namespace {

void keep(QStringList &statements, const QString &piece)
{
    const QString text = piece.trimmed();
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
    for (const QString &piece : platform::splitStatements(text))
        keep(result, piece);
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
