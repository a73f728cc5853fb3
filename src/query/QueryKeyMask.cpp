/*
 * Finds the encryption keys in SQL text and replaces them with a mark. The text is cut into tokens
 * that hold offsets only, with blanks and comments dropped, and KeyFinder goes through them
 * statement by statement, using the first word to decide where keys can stand. masked() and
 * carriesKey() both run a fresh KeyFinder, so they agree on what a key is. Malformed SQL raises no
 * error: an unclosed quote or comment runs to the end of the text.
 */
#include "query/QueryKeyMask.h"

#include <QtCore/QStringList>

#include <vector>

namespace QueryKeyMask {

namespace {

enum class Kind { Word, Value, Punctuation, Blank };

// A half-open range of the SQL text: start is the first character, end the one after the last.
struct Token {
    Kind kind;
    qsizetype start, end;
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

qsizetype quotedEnd(const QString &sql, qsizetype at, QChar close)
{
    for (qsizetype i = at + 1; i < sql.size(); ++i) {
        if (sql.at(i) != close)
            continue;
        // A doubled quote is a character of the text, not its end: 'it''s' starting at 0 steps
        // over 3 and 4 and ends at 7. Square brackets have no such doubling.
        if (close != u']' && i + 1 < sql.size() && sql.at(i + 1) == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

// One token from `at`: a comment or blanks, a string or blob literal, a number or parameter (a
// value), a quoted or bare name (a word), or one punctuation character.
Token tokenAt(const QString &sql, qsizetype at)
{
    const QChar c = sql.at(at);
    const QChar next = at + 1 < sql.size() ? sql.at(at + 1) : QChar();
    if (c.isSpace())
        return {Kind::Blank, at, at + 1};
    if (c == u'-' && next == u'-') {
        const qsizetype end = sql.indexOf(u'\n', at);
        return {Kind::Blank, at, end < 0 ? sql.size() : end};
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), at + 2);
        return {Kind::Blank, at, end < 0 ? sql.size() : end + 2};
    }
    if (c == u'\'')
        return {Kind::Value, at, quotedEnd(sql, at, c)};
    // Tested before names, or the x would become a word and the quoted digits a token of their
    // own.
    if ((c == u'x' || c == u'X') && next == u'\'')
        return {Kind::Value, at, quotedEnd(sql, at + 1, next)};
    if (c == u'"' || c == u'`')
        return {Kind::Word, at, quotedEnd(sql, at, c)};
    if (c == u'[')
        return {Kind::Word, at, quotedEnd(sql, at, u']')};
    if (isWordChar(c) || c == u'?' || c == u':' || c == u'@') {
        qsizetype end = at + 1;
        while (end < sql.size() && isWordChar(sql.at(end)))
            ++end;
        const bool value = c.isDigit() || c == u'?' || c == u':' || c == u'@';
        return {value ? Kind::Value : Kind::Word, at, end};
    }
    return {Kind::Punctuation, at, at + 1};
}

// The tokens of `sql` that are no blanks, in order.
std::vector<Token> tokensOf(const QString &sql)
{
    std::vector<Token> tokens;
    for (qsizetype at = 0; at < sql.size();) {
        const Token token = tokenAt(sql, at);
        if (token.kind != Kind::Blank)
            tokens.push_back(token);
        at = token.end;
    }
    return tokens;
}

class KeyFinder {
public:
    explicit KeyFinder(const QString &sql) : sql_(sql), tokens_(tokensOf(sql)) {}

    // The tokens that are keys, in order.
    std::vector<Token> keys()
    {
        size_t statementStart = 0;
        // Goes one past the last token, so that a final statement without a semicolon is searched
        // too. A semicolon within a string belongs to that string's token and splits nothing.
        for (size_t i = 0; i <= tokens_.size(); ++i) {
            if (i == tokens_.size() || is(i, QStringLiteral(";"))) {
                statement(statementStart, i);
                statementStart = i + 1;
            }
        }
        return keys_;
    }

private:
    bool is(size_t i, const QString &text) const
    {
        // False past the last token, so callers may look ahead unchecked.
        return i < tokens_.size() && QStringView(sql_)
                                             .mid(tokens_[i].start, tokens_[i].end - tokens_[i].start)
                                             .compare(text, Qt::CaseInsensitive) == 0;
    }
    bool isValue(size_t i, size_t end) const { return i < end && tokens_[i].kind == Kind::Value; }

    void statement(size_t begin, size_t end)
    {
        if (is(begin, QStringLiteral("ATTACH"))) {
            for (size_t i = begin + 1; i + 1 < end; ++i)
                if (is(i, QStringLiteral("KEY")))
                    valuesFrom(i + 1, end);
        } else if (is(begin, QStringLiteral("PRAGMA"))) {
            const size_t name = is(begin + 2, QStringLiteral(".")) ? begin + 3 : begin + 1;
            static const QStringList pragmas = {"key", "rekey", "hexkey", "hexrekey", "textkey", "textrekey"};
            for (const QString &pragma : pragmas)
                if (is(name, pragma))
                    valuesFrom(name + 1, end);
        } else {
            for (size_t i = begin; i + 1 < end; ++i)
                if (is(i, QStringLiteral("sqlcipher_export")) && is(i + 1, QStringLiteral("(")))
                    exportKeys(i + 2, end);
        }
    }

    // Every value of the rest of the statement (the key and anything that could spell it).
    void valuesFrom(size_t i, size_t end)
    {
        // Words count as well, because tokenAt makes a Word of a key written in double quotes.
        for (; i < end; ++i)
            if (isValue(i, end) || tokens_[i].kind == Kind::Word)
                keys_.push_back(tokens_[i]);
    }

    // The arguments of sqlcipher_export after its first.
    void exportKeys(size_t i, size_t end)
    {
        int depth = 1;
        bool pastFirst = false;
        for (; i < end && depth > 0; ++i) {
            // Only a comma at depth 1 ends the first argument: in sqlcipher_export(f('a', 'b'),
            // 'c') the inner comma is at depth 2, so 'c' alone is a key.
            depth += is(i, QStringLiteral("(")) ? 1 : is(i, QStringLiteral(")")) ? -1 : 0;
            if (depth == 1 && is(i, QStringLiteral(",")))
                pastFirst = true;
            else if (pastFirst && depth > 0 && isValue(i, end))
                keys_.push_back(tokens_[i]);
        }
    }

    const QString &sql_;
    std::vector<Token> tokens_;
    std::vector<Token> keys_;
};

} // namespace

QString mark() { return QStringLiteral("<key not kept>"); }

QString masked(const QString &sql)
{
    const std::vector<Token> keys = KeyFinder(sql).keys();
    QString kept = sql;
    // From the last key to the first, because a mark of another length than the key shifts the
    // offsets of everything after it.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        kept.replace(key->start, key->end - key->start, mark());
    return kept;
}

bool carriesKey(const QString &sql) { return !KeyFinder(sql).keys().empty(); }

} // namespace QueryKeyMask
