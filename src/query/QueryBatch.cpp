#include "query/QueryBatch.h"

#include "platform/text/SqlText.h"
#include "platform/text/SqlTokens.h"

#include <QtCore/QRegularExpression>

#include <array>

namespace QueryBatch {
namespace {

// The words of the statement outside parentheses, quotes and comments, upper-cased, in order.
QStringList topLevelWords(const QString &text)
{
    QStringList words;
    int depth = 0;
    for (const SqlTokens::Token &token : SqlTokens::tokensOf(text)) {
        if (SqlTokens::isPunctuation(text, token, u'('))
            ++depth;
        else if (SqlTokens::isPunctuation(text, token, u')'))
            --depth;
        else if (depth == 0 && token.kind == SqlTokens::Kind::Name)
            words << SqlTokens::textOf(text, token).toString().toUpper();
    }
    return words;
}

constexpr std::array<const char *, 4> kRowWords = {"SELECT", "VALUES", "PRAGMA", "EXPLAIN"};
constexpr std::array<const char *, 7> kMainWords = {"SELECT", "VALUES",  "INSERT", "UPDATE",
                                                    "DELETE", "REPLACE", "PRAGMA"};

bool isOneOf(const QString &word, auto words)
{
    for (const char *candidate : words)
        if (word == QLatin1String(candidate))
            return true;
    return false;
}

// The word that says what the statement does: its first, or for WITH the first main word after
// the common table expressions (whose bodies stand in parentheses).
QString mainWord(const QStringList &words)
{
    if (words.isEmpty())
        return QString();
    if (words.first() != QLatin1String("WITH"))
        return words.first();
    for (const QString &word : words)
        if (isOneOf(word, kMainWords))
            return word;
    return QString();
}
} // namespace

QStringList split(const QString &batch)
{
    QStringList statements;
    for (const QString &piece : platform::splitStatements(batch))
        if (!platform::isBlankSql(piece))
            statements << SqlTokens::trimmed(piece);
    return statements;
}

platform::StatementTraits serverTraits(const QString &statement)
{
    platform::StatementTraits traits;
    if (isOneOf(mainWord(topLevelWords(statement)), kRowWords)) {
        traits.columns = 1; // the server's reply names the real ones
        return traits;
    }
    traits.readOnly = false;
    return traits;
}

bool neverRuns(const QString &prepareError)
{
    return prepareError.endsWith(QLatin1String("syntax error")) || prepareError == QLatin1String("incomplete input") ||
           prepareError.startsWith(QLatin1String("unrecognized token"));
}

QString unboundParameterRefusal(int number, const QString &parameter)
{
    return QStringLiteral("SQL Command number %1 was not run: its parameter %2 has no value.")
        .arg(number)
        .arg(parameter);
}

namespace {
// "SQL Command 2" or "SQL Commands 2 to 5".
QString commandsText(int first, int last)
{
    if (first == last)
        return QStringLiteral("SQL Command %1").arg(first);
    return QStringLiteral("SQL Commands %1 to %2").arg(first).arg(last);
}
} // namespace

QString afterFailure(int failed, int total, bool pending)
{
    QStringList parts;
    if (failed > 1) {
        const bool one = failed == 2;
        QString ran = commandsText(1, failed - 1) + QStringLiteral(" ran");
        if (pending)
            ran += one ? QStringLiteral(" and is pending in the open transaction")
                       : QStringLiteral(" and are pending in the open transaction");
        parts << ran + QLatin1Char('.');
    }
    if (failed < total)
        parts << commandsText(failed + 1, total) + QStringLiteral(" did not run.");
    return parts.join(QLatin1Char(' '));
}

bool refusedInTransaction(const QString &error)
{
    return error.contains(QLatin1String("within a transaction")) ||
           error.contains(QLatin1String("inside a transaction")) || error.contains(QLatin1String("within transaction"));
}

QString endTransactionFirstAdvice()
{
    return QStringLiteral("It cannot run inside a transaction: commit or roll back the open transaction first.");
}

namespace {
// The function named in "no such function: X" is one the statement itself calls.
bool statementCalls(const QString &statement, const QString &function)
{
    const QRegularExpression call(QStringLiteral("(^|[^\\w$])%1\\s*\\(").arg(QRegularExpression::escape(function)),
                                  QRegularExpression::CaseInsensitiveOption);
    return call.match(statement).hasMatch();
}

// Who holds the lock that refused a statement: a window of this program, another client of the
// server, or another program holding the file.
QString lockHeldBy(const QString &lockHolder, bool onServer)
{
    if (!lockHolder.isEmpty())
        return QStringLiteral("Another window of this program, %1, has %2 open in a transaction: commit or roll "
                              "back there, then run it again. ")
            .arg(lockHolder, onServer ? QStringLiteral("the database") : QStringLiteral("the file"));
    if (onServer)
        return QStringLiteral("Another connection to the server holds the database in a transaction: run it again "
                              "once that connection has committed or rolled back. ");
    return QStringLiteral("Another program holds the file: run it again once that program has let the file go. ");
}
} // namespace

QString plainWords(const QString &error, const QString &statement, int number, const QString &lockHolder, bool onServer)
{
    const QString didNotRun = QStringLiteral("SQL Command number %1 did not run.").arg(number);
    if (error.startsWith(QLatin1String("database is locked")))
        return lockHeldBy(lockHolder, onServer) + didNotRun;
    static const QRegularExpression schemaLocked(QStringLiteral("^database (.+) is locked$"));
    if (const QRegularExpressionMatch locked = schemaLocked.match(error); locked.hasMatch())
        return QStringLiteral("The open transaction still uses %1: commit or roll back first, then run it again. ")
                   .arg(locked.captured(1)) +
               didNotRun;
    // ".tables", ".schema t": the sqlite3 program reads these lines itself, SQLite never sees them.
    if (statement.startsWith(u'.') && error.startsWith(QLatin1String("near \".\"")))
        return QStringLiteral("%1 is a command of the sqlite3 program, not SQL: this page runs SQL statements only "
                              "(the tables are listed by SELECT name FROM sqlite_master WHERE type = 'table').")
            .arg(statement.section(QRegularExpression(QStringLiteral("\\s")), 0, 0));
    if (error.startsWith(QLatin1String("attempt to write a readonly database")))
        return QStringLiteral("The file or its folder is read-only: nothing was written.");
    static const QRegularExpression noSuchFunction(QStringLiteral("^no such function: (.+)$"));
    if (const QRegularExpressionMatch missing = noSuchFunction.match(error);
        missing.hasMatch() && !statementCalls(statement, missing.captured(1)))
        return QStringLiteral("The file's views or triggers use %1, a function of the program that made the file, "
                              "which this program does not have. ")
                   .arg(missing.captured(1)) +
               didNotRun;
    return QString();
}

QString noneRan(int total)
{
    return total > 1 ? QStringLiteral("None of the batch's %1 statements ran.").arg(total) : QString();
}

namespace {
// What kind of statement returns the rows, in its own words: "SELECT", "PRAGMA", or a write
// with RETURNING ("INSERT … RETURNING").
QString rowsKind(const QString &statement)
{
    const QStringList words = topLevelWords(statement);
    const QString main = mainWord(words);
    if (main.isEmpty())
        return QStringLiteral("query");
    if (!isOneOf(main, kRowWords) && words.contains(QLatin1String("RETURNING")))
        return main + QStringLiteral(" \u2026 RETURNING");
    return main;
}
} // namespace

QString rowsNotLastRefusal(const QString &statement)
{
    return QStringLiteral("The %1 statement returns rows, so it must be the last statement in a batch.")
        .arg(rowsKind(statement));
}

QString refusal(const std::vector<std::optional<platform::StatementTraits>> &statements, const QStringList &texts)
{
    int withRows = 0;
    for (const auto &traits : statements)
        if (traits && traits->returnsRows())
            ++withRows;
    if (withRows > 1)
        return QStringLiteral("There can be no more than 1 SELECT or PRAGMA statement in a batch.");
    // What follows a statement returning rows would never run, so such a batch is refused whole
    // rather than reported as a success with statements left out.
    for (size_t i = 0; i + 1 < statements.size(); ++i)
        if (statements[i] && statements[i]->returnsRows())
            return rowsNotLastRefusal(texts.value(qsizetype(i)));
    return QString();
}

} // namespace QueryBatch
