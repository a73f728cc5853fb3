#include "query/QueryBatch.h"

#include "platform/SqlText.h"

#include <array>

namespace QueryBatch {
namespace {

// Writing words; the first ten open a transaction in manual-commit mode.
constexpr std::array<const char *, 14> kExecuteWords = {"Update", "DELETE",   "INSERT",  "ALTER TABLE",  "ANALYZE",
                                                        "CREATE", "DROP",     "REINDEX", "REPLACE INTO", "VACUUM",
                                                        "COMMIT", "ROLLBACK", "END",     "BEGIN"};
constexpr int kTransactionOpeningWords = 10;

bool startsWithWord(const QString &text, const char *word)
{
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

int executeWordIndex(const QString &statement)
{
    const QString trimmed = statement.trimmed();
    for (int i = 0; i < int(kExecuteWords.size()); ++i)
        if (startsWithWord(trimmed, kExecuteWords[size_t(i)]))
            return i;
    return -1;
}

bool startsWithQueryWord(const QString &statement)
{
    return startsWithWord(statement, "Select") || startsWithWord(statement, "PRAGMA");
}
} // namespace

SplitBatch split(const QString &batch)
{
    SplitBatch result;
    int nonBlank = 0;
    for (const QString &piece : platform::splitStatements(batch)) {
        if (platform::isBlankSql(piece)) {
            result.statements << QString();
            continue;
        }
        result.statements << piece.trimmed();
        ++nonBlank;
    }
    if (result.statements.isEmpty())
        result.statements << QString();
    result.wasSplit = nonBlank > 1;
    return result;
}

bool commandisvalid(const QString &statement)
{
    return executeWordIndex(statement) >= 0 || startsWithQueryWord(statement);
}

StatementKind kindOf(const QString &statement)
{
    if (executeWordIndex(statement) >= 0)
        return StatementKind::Execute;
    if (statement.contains(QLatin1String("Select"), Qt::CaseInsensitive) ||
        statement.contains(QLatin1String("PRAGMA"), Qt::CaseInsensitive))
        return StatementKind::Query;
    return StatementKind::Unknown;
}

bool opensTransaction(const QString &statement)
{
    const int index = executeWordIndex(statement);
    return index >= 0 && index < kTransactionOpeningWords;
}

QString refusal(const SplitBatch &batch)
{
    if (!batch.wasSplit)
        return QString();
    int queries = 0;
    for (const QString &piece : batch.statements)
        if (startsWithQueryWord(piece))
            ++queries;
    if (queries > 1)
        return QStringLiteral("There can be no more than 1 SELECT or PRAGMA statement in a batch.");
    for (int i = 0; i < batch.statements.size(); ++i) {
        const QString &piece = batch.statements[i];
        if (!piece.isEmpty() && !commandisvalid(piece))
            return QStringLiteral("SQL Command number %1 is not recognized.").arg(i + 1);
    }
    // The query statement ends the batch: what follows it would never run, so such a batch is
    // refused whole rather than reported as a success with statements left out.
    bool querySeen = false;
    for (const QString &piece : batch.statements) {
        if (piece.isEmpty())
            continue;
        if (querySeen)
            return QStringLiteral("The SELECT or PRAGMA statement must be the last statement in a batch.");
        querySeen = kindOf(piece) == StatementKind::Query;
    }
    return QString();
}

} // namespace QueryBatch
