#include "sqltext/SqlKeyMask.h"

#include "platform/text/SqlTokens.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace SqlKeyMask {

namespace {

using SqlTokens::Kind;
using SqlTokens::Token;

constexpr std::array keyPragmas = {"key", "rekey", "hexkey", "hexrekey", "textkey", "textrekey"};

bool isKeyPragma(const QString &name)
{
    for (const char *pragma : keyPragmas)
        if (name.compare(QLatin1String(pragma), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

struct Statement {
    size_t begin, end; // token indexes, [begin, end)
};

class KeyFinder {
public:
    explicit KeyFinder(const QString &sql) : sql_(sql), tokens_(SqlTokens::tokensOf(sql))
    {
        for (qsizetype at = sql.indexOf(mark()); at >= 0; at = sql.indexOf(mark(), at + 1))
            marks_.emplace_back(at, at + mark().size());
    }

    // The statements, split at each ";" token.
    std::vector<Statement> statements() const
    {
        std::vector<Statement> found;
        size_t begin = 0;
        for (size_t i = 0; i <= tokens_.size(); ++i) {
            if (i < tokens_.size() && !isPunctuation(i, u';'))
                continue;
            if (i > begin)
                found.push_back({begin, i});
            begin = i + 1;
        }
        return found;
    }

    // What the statement is, and the tokens that are its keys.
    Reading read(const Statement &statement, std::vector<Token> *keys = nullptr) const
    {
        size_t i = statement.begin;
        if (isWord(i, "EXPLAIN"))
            i += isWord(i + 1, "QUERY") && isWord(i + 2, "PLAN") ? 3 : 1;
        if (isWord(i, "PRAGMA")) {
            const size_t name = isPunctuation(i + 2, u'.') ? i + 3 : i + 1;
            if (name >= statement.end || !isKeyPragma(SqlTokens::nameOf(sql_, tokens_[name])))
                return Reading::Other;
            valuesFrom(name + 1, statement.end, keys);
            return Reading::KeyPragma;
        }
        if (isWord(i, "ATTACH")) {
            for (size_t k = i + 1; k < statement.end; ++k)
                if (isWord(k, "KEY")) {
                    valuesFrom(k + 1, statement.end, keys);
                    break;
                }
            return Reading::Attach;
        }
        for (size_t k = i; k + 1 < statement.end; ++k)
            if (isWord(k, "sqlcipher_export") && isPunctuation(k + 1, u'('))
                exportKeys(k + 2, statement.end, keys);
        return Reading::Other;
    }

    const QString &sql() const { return sql_; }
    qsizetype startOf(const Statement &s) const { return tokens_[s.begin].start; }
    qsizetype endOf(const Statement &s) const { return tokens_[s.end - 1].end; }

private:
    bool isWord(size_t i, const char *word) const
    {
        return i < tokens_.size() && SqlTokens::isWord(sql_, tokens_[i], word);
    }
    bool isPunctuation(size_t i, QChar c) const
    {
        return i < tokens_.size() && tokens_[i].kind == Kind::Punctuation && sql_.at(tokens_[i].start) == c;
    }

    // A mark a text kept already is no key: masking twice gives what masking once gave.
    bool insideMark(const Token &token) const
    {
        for (const auto &[start, end] : marks_)
            if (start <= token.start && token.end <= end)
                return true;
        return false;
    }

    // Every token of the rest of the statement but its punctuation: the key and anything that
    // could spell it.
    void valuesFrom(size_t i, size_t end, std::vector<Token> *keys) const
    {
        for (; keys && i < end; ++i)
            if (tokens_[i].kind != Kind::Punctuation && !insideMark(tokens_[i]))
                keys->push_back(tokens_[i]);
    }

    // The arguments of sqlcipher_export after its first.
    void exportKeys(size_t i, size_t end, std::vector<Token> *keys) const
    {
        int depth = 1;
        bool pastFirst = false;
        for (; keys && i < end && depth > 0; ++i) {
            depth += isPunctuation(i, u'(') ? 1 : isPunctuation(i, u')') ? -1 : 0;
            if (depth == 1 && isPunctuation(i, u','))
                pastFirst = true;
            else if (pastFirst && depth > 0 && tokens_[i].kind != Kind::Punctuation && !insideMark(tokens_[i]))
                keys->push_back(tokens_[i]);
        }
    }

    const QString &sql_;
    std::vector<Token> tokens_;
    std::vector<std::pair<qsizetype, qsizetype>> marks_;
};

// SQLite knows a keyword only spelled bare in ASCII letters: a statement without these words
// cannot be a pragma or an ATTACH, and is not prepared to be sure.
bool mayBePragmaOrAttach(QStringView text)
{
    return text.contains(QLatin1String("pragma"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("attach"), Qt::CaseInsensitive);
}

std::vector<std::pair<qsizetype, qsizetype>> secretSpans(const QString &sql);

// A statement left in a comment ("-- PRAGMA key = '...'", a statement commented out for a
// moment) holds its key as plainly as one that runs: its spans, read as the comment's SQL.
void addCommentSpans(const QString &sql, std::vector<std::pair<qsizetype, qsizetype>> &spans)
{
    SqlTokens::Reader reader(sql);
    while (const std::optional<Token> token = reader.nextPiece()) {
        if (token->kind != Kind::Comment)
            continue;
        const QStringView text = SqlTokens::textOf(sql, *token);
        if (!mayBePragmaOrAttach(text))
            continue;
        const qsizetype start = token->start + 2;
        const qsizetype end = text.endsWith(QLatin1String("*/")) && text.size() >= 4 ? token->end - 2 : token->end;
        for (const auto &[from, to] : secretSpans(sql.mid(start, end - start)))
            spans.emplace_back(start + from, start + to);
    }
}

// The text spans to replace by the mark, in order: the keys the tokens find, or a whole statement
// that SQLite reads as a key where the tokens found none, in the statements and in comments.
std::vector<std::pair<qsizetype, qsizetype>> secretSpans(const QString &sql)
{
    const KeyFinder finder(sql);
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (const Statement &statement : finder.statements()) {
        std::vector<Token> keys;
        const Reading byTokens = finder.read(statement, &keys);
        for (const Token &key : keys)
            spans.emplace_back(key.start, key.end);
        // The tokens' own reading of a key pragma or an ATTACH stands (one without a key keeps its
        // text); SQLite is asked about the others.
        if (byTokens != Reading::Other)
            continue;
        const qsizetype start = finder.startOf(statement);
        const qsizetype end = finder.endOf(statement);
        if (!mayBePragmaOrAttach(QStringView(sql).mid(start, end - start)))
            continue;
        const Reading byEngine = engineReads(sql.mid(start, end - start));
        if (byEngine == Reading::KeyPragma || (byEngine == Reading::Attach && byTokens != Reading::Attach))
            spans.emplace_back(start, end);
    }
    addCommentSpans(sql, spans);
    // A comment inside a statement kept as the mark whole is inside its span already.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<qsizetype, qsizetype>> apart;
    for (const auto &span : spans)
        if (apart.empty() || span.first >= apart.back().second)
            apart.push_back(span);
        else
            apart.back().second = std::max(apart.back().second, span.second);
    return apart;
}

struct Closer {
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};

// What the authorizer was asked: a pragma or ATTACH decides the reading.
struct EngineReading {
    Reading reading = Reading::Other;
    bool decided = false;
};

// Records what the authorizer is asked and refuses the pragmas and ATTACH, so that preparing
// never reaches any of their work.
int recordReading(void *context, int action, const char *name, const char *, const char *, const char *)
{
    auto &found = *static_cast<EngineReading *>(context);
    if (action == SQLITE_PRAGMA) {
        found = {name && isKeyPragma(QString::fromUtf8(name)) ? Reading::KeyPragma : Reading::Other, true};
        return SQLITE_DENY;
    }
    if (action == SQLITE_ATTACH) {
        found = {Reading::Attach, true};
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

sqlite3 *scratch()
{
    thread_local std::unique_ptr<sqlite3, Closer> db = [] {
        sqlite3 *opened = nullptr;
        sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
        return std::unique_ptr<sqlite3, Closer>(opened);
    }();
    return db.get();
}

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Replaces every occurrence of `secret` that is a whole word of `text` (a key "col" leaves the
// word "column" alone).
void replaceWhole(QString &text, const QString &secret)
{
    if (secret.isEmpty())
        return;
    for (qsizetype at = text.indexOf(secret); at >= 0; at = text.indexOf(secret, at)) {
        const qsizetype after = at + secret.size();
        const bool whole = (at == 0 || !isNameChar(text.at(at - 1))) &&
                           (after >= text.size() || !isNameChar(text.at(after)));
        if (!whole) {
            at = after;
            continue;
        }
        text.replace(at, secret.size(), mark());
        at += mark().size();
    }
}

} // namespace

QString mark() { return QStringLiteral("<key not kept>"); }

QString masked(const QString &sql)
{
    const auto spans = secretSpans(sql);
    QString kept = sql;
    for (auto span = spans.rbegin(); span != spans.rend(); ++span)
        kept.replace(span->first, span->second - span->first, mark());
    return kept;
}

bool carriesKey(const QString &sql) { return !secretSpans(sql).empty(); }

QString maskedMessage(const QString &message, const QString &sql)
{
    QString kept = message;
    for (const auto &[start, end] : secretSpans(sql)) {
        const QString secret = sql.mid(start, end - start);
        // SQLite's messages name a quoted name or string without its quotes.
        if (secret.size() > 2 && QStringLiteral("'\"`[").contains(secret.front()))
            replaceWhole(kept, SqlTokens::nameOf(secret, {SqlTokens::Kind::QuotedName, 0, secret.size()}));
        replaceWhole(kept, secret);
    }
    return kept;
}

Reading tokensRead(const QString &statement)
{
    const KeyFinder finder(statement);
    const std::vector<Statement> statements = finder.statements();
    return statements.empty() ? Reading::Other : finder.read(statements.front());
}

bool tokensCarryKey(const QString &sql)
{
    const KeyFinder finder(sql);
    for (const Statement &statement : finder.statements()) {
        std::vector<Token> keys;
        finder.read(statement, &keys);
        if (!keys.empty())
            return true;
    }
    return false;
}

Reading engineReads(const QString &statement)
{
    sqlite3 *db = scratch();
    if (!db)
        return Reading::NotPrepared;
    EngineReading found;
    sqlite3_set_authorizer(db, recordReading, &found);
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, nullptr);
    sqlite3_finalize(prepared);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    if (!found.decided && rc != SQLITE_OK)
        return Reading::NotPrepared;
    return found.reading;
}

} // namespace SqlKeyMask
