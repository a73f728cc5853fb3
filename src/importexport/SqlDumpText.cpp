#include "importexport/SqlDumpText.h"

#include "platform/text/SqlText.h"
#include "platform/text/SqlTokens.h"

namespace {

void keep(QStringList &statements, const QString &piece)
{
    const QString text = SqlTokens::trimmed(piece);
    if (!platform::isBlankSql(text))
        statements << text;
}

// The first `count` tokens of a statement at most, blanks and comments left out.
std::vector<SqlTokens::Token> firstTokens(const QString &statement, size_t count)
{
    std::vector<SqlTokens::Token> tokens;
    SqlTokens::Reader reader(statement);
    while (tokens.size() < count)
        if (const std::optional<SqlTokens::Token> token = reader.next())
            tokens.push_back(*token);
        else
            break;
    return tokens;
}

// The first word of a statement, after blanks and comments, in upper case.
QString firstWord(const QString &statement)
{
    const std::vector<SqlTokens::Token> tokens = firstTokens(statement, 1);
    if (tokens.empty() || tokens.front().kind != SqlTokens::Kind::Name)
        return QString();
    return SqlTokens::textOf(statement, tokens.front()).toString().toUpper();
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

Savepoint savepointStatement(const QString &statement)
{
    const std::vector<SqlTokens::Token> tokens = firstTokens(statement, 3);
    const auto isWord = [&](size_t i, const char *word) {
        return i < tokens.size() && SqlTokens::isWord(statement, tokens[i], word);
    };
    Savepoint result;
    if (isWord(0, "SAVEPOINT"))
        result.kind = Savepoint::Kind::Open;
    else if (isWord(0, "RELEASE"))
        result.kind = Savepoint::Kind::Release;
    else
        return result;
    // RELEASE SAVEPOINT x; a savepoint may itself be named "savepoint" (RELEASE savepoint).
    size_t name = 1;
    if (result.kind == Savepoint::Kind::Release && isWord(1, "SAVEPOINT") && tokens.size() > 2 &&
        !SqlTokens::isPunctuation(statement, tokens[2], u';'))
        name = 2;
    // A string literal names a savepoint as a quoted name does.
    if (name < tokens.size())
        result.name = SqlTokens::nameOf(statement, tokens[name]);
    return result;
}

bool sameSavepoint(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        const char16_t x = a[k].unicode(), y = b[k].unicode();
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

} // namespace SqlDumpText
