/*
 * Reads the leading words of each statement to keep a small model of the connection's transaction,
 * and turns that model into the message for a lost connection. Every decision goes through one
 * classifier: accepted() moves the state by its result, while the two static queries only ask it
 * and touch no state. A valid begin time marks the transaction as open. Ask for lostText() before
 * clear(), which wipes what it reports.
 */
#include "platform/cubesql/CubeSQLTransactionLog.h"

#include "platform/text/SqlTokens.h"

namespace platform::cubesql {

namespace {

// The most statements, and characters of each, a message lists: the box stays on the screen.
constexpr int kListedStatements = 10;
constexpr qsizetype kListedCharacters = 200;

// Ends and Commits have the same effect in accepted(); they are separate so that commits() can
// tell a COMMIT from a ROLLBACK. ServerCommand differs from None in that accepted() never keeps
// the statement.
enum class Control { None, Begins, Savepoint, Release, Ends, Commits, ServerCommand };

// The savepoint a SAVEPOINT or RELEASE [SAVEPOINT] names, as SQLite compares names (without case).
QString savepointName(const QString &statement)
{
    SqlTokens::Reader reader(statement);
    reader.next();
    std::optional<SqlTokens::Token> name = reader.next();
    if (name && SqlTokens::isWord(statement, *name, "SAVEPOINT"))
        name = reader.next();
    return name ? SqlTokens::nameOf(statement, *name).toLower() : QString();
}

// What a statement does to the transaction, from its first words (comments and blanks before
// them skipped): what the server's SQLite does with them.
Control controlOf(const QString &statement)
{
    SqlTokens::Reader reader(statement);
    const std::optional<SqlTokens::Token> first = reader.next();
    if (!first)
        return Control::None;
    const auto is = [&statement](const SqlTokens::Token &token, const char *word) {
        return SqlTokens::isWord(statement, token, word);
    };
    // The server's own commands change no table.
    for (const char *command : {"SET", "USE", "SHOW", "PING"})
        if (is(*first, command))
            return Control::ServerCommand;
    if (is(*first, "BEGIN"))
        return Control::Begins;
    if (is(*first, "SAVEPOINT"))
        return Control::Savepoint;
    if (is(*first, "RELEASE"))
        return Control::Release;
    if (is(*first, "COMMIT") || is(*first, "END"))
        return Control::Commits;
    if (is(*first, "ROLLBACK")) {
        // ROLLBACK TO a savepoint keeps the transaction open.
        std::optional<SqlTokens::Token> next = reader.next();
        if (next && is(*next, "TRANSACTION"))
            next = reader.next();
        // A bare ROLLBACK has no next word and ends the transaction; ROLLBACK TRANSACTION TO a
        // reaches TO after the skipped word and counts as an ordinary statement.
        return next && is(*next, "TO") ? Control::None : Control::Ends;
    }
    return Control::None;
}

QString listed(const QString &statement)
{
    // Line breaks inside the statement become single spaces, so it takes one line of the message
    // and the limit counts no indentation.
    const QString line = statement.simplified();
    return line.size() > kListedCharacters ? line.left(kListedCharacters) + QStringLiteral("…") : line;
}

} // namespace

bool CubeSQLTransactionLog::commits(const QString &statement) { return controlOf(statement) == Control::Commits; }

bool CubeSQLTransactionLog::controlsTransaction(const QString &statement)
{
    const Control control = controlOf(statement);
    return control != Control::None && control != Control::ServerCommand;
}

void CubeSQLTransactionLog::accepted(const QString &statement, const QDateTime &now)
{
    switch (controlOf(statement)) {
    case Control::ServerCommand: break;
    case Control::Begins:
        if (!isOpen())
            begun_ = now;
        break;
    case Control::Savepoint:
        // Outside a transaction a savepoint begins one, which its RELEASE ends.
        if (!isOpen()) {
            // Both are set only when nothing was open, so inside a BEGIN transaction releasing the
            // last savepoint does not end it.
            begun_ = now;
            bySavepoint_ = true;
        }
        savepoints_.append(savepointName(statement));
        break;
    case Control::Release:
        // Releasing a savepoint also drops those opened after it: with a, b, c open, RELEASE b
        // finds index 1 and leaves a. The last match is taken because names may repeat; an unknown
        // name removes nothing.
        if (const qsizetype at = savepoints_.lastIndexOf(savepointName(statement)); at >= 0)
            savepoints_.resize(at);
        if (bySavepoint_ && savepoints_.isEmpty())
            clear();
        break;
    case Control::Ends:
    case Control::Commits: clear(); break;
    case Control::None:
        if (isOpen())
            sent_.append(statement);
        break;
    }
}

void CubeSQLTransactionLog::clear()
{
    begun_ = QDateTime();
    sent_.clear();
    savepoints_.clear();
    bySavepoint_ = false;
}

QString CubeSQLTransactionLog::lostText(bool duringCommit) const
{
    if (!isOpen())
        return QString();
    const QString at = begun_.toString(QStringLiteral("HH:mm"));
    QString text =
        duringCommit
            ? QStringLiteral("The connection was lost during the COMMIT of the transaction begun at %1: whether it "
                             "was committed is unknown.")
                  .arg(at)
            : QStringLiteral("The transaction begun at %1 was not committed: its changes are lost.").arg(at);
    if (sent_.isEmpty())
        return text + QStringLiteral(" No statement had been sent in it.");
    text += QStringLiteral(" The statements sent in it:");
    // Statements are appended, not passed through arg(), so a %1 inside the SQL stays as typed.
    // With 13 sent, ten are listed and the closing line says 3 more.
    for (qsizetype i = 0; i < std::min<qsizetype>(sent_.size(), kListedStatements); ++i)
        text += QStringLiteral("\n") + listed(sent_[i]);
    if (sent_.size() > kListedStatements)
        text += QStringLiteral("\n(and %1 more)").arg(sent_.size() - kListedStatements);
    return text;
}

} // namespace platform::cubesql
