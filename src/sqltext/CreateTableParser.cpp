/*
 * Cuts a CREATE TABLE text into items and joins them again, working on the tokens that SqlTokens
 * yields. `parse` follows the parenthesis depth, ends an item at each comma of depth 1 and hands
 * the raw piece to `makeItem`; the blanks and comments around items go into separate fields, from
 * which `TableDefinition::body` writes the list back after items were dropped or moved. The
 * functions for one column definition build on `columnClauseSpans`, and the spans they return are
 * offsets into the string passed in, so they are stale once that string changes.
 */
#include "sqltext/CreateTableParser.h"

#include "platform/text/SqlTokens.h"
#include "platform/text/StoredText.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using SqlTokens::Kind;
using SqlTokens::Token;

bool isPunct(const QString &s, const Token &t, char16_t c) { return SqlTokens::isPunctuation(s, t, c); }
bool isNoise(const Token &t) { return SqlTokens::isFiller(t); }
// Keywords pass as well, because a bare word is `Kind::Name` whatever it means: `identifiers` on
// "CHECK (q > 'p')" gives CHECK and q. `strict` and `withoutRowid` rely on this.
bool isIdentifier(const Token &t) { return t.kind == Kind::Name || t.kind == Kind::QuotedName; }

// Classifies one item of the column list from its own tokens.
TableDefinitionItem makeItem(const QString &raw)
{
    const QString text = SqlTokens::trimmed(raw);
    static const QStringList constraintWords{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                             QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                             QStringLiteral("FOREIGN")};
    TableDefinitionItem item;
    item.text = text;
    if (!text.isEmpty()) {
        // Trimming removes only the ends, so the first match is the place the text was trimmed
        // from: "\n  a INT " gives leading "\n  " and trailing " ". An item of blanks alone skips
        // this and keeps neither.
        const qsizetype at = raw.indexOf(text);
        item.leading = raw.left(at);
        item.trailing = raw.mid(at + text.size());
    }
    const std::vector<Token> tokens = SqlTokens::piecesOf(item.text);
    if (!tokens.empty())
        item.endsInLineComment = SqlTokens::isLineComment(item.text, tokens.back());
    // The first token that is not filler decides, then the loop stops, so a comment before the
    // name does no harm.
    for (const Token &t : tokens) {
        if (isNoise(t))
            continue;
        const QString name = SqlTokens::nameOf(item.text, t);
        // The kind is tested too, so a quoted "check" is a column name and only the bare word
        // opens a constraint.
        if (t.kind == Kind::Name && constraintWords.contains(name, Qt::CaseInsensitive))
            item.isConstraint = true;
        else if (isIdentifier(t) || t.kind == Kind::String)
            item.columnName = name;
        break;
    }
    return item;
}

// Where the filler that follows a comma on its own line ends in `raw`, the text up to the next
// comma: at the first line break when only blanks and comments come before it; 0 when the next
// item starts on the comma's line or a comment runs over the line's end.
qsizetype lineEndLength(const QString &raw)
{
    // `parse` passes the whole rest of the statement, not just the next item; the scan ends at the
    // first line break or the first piece that is not filler. For " -- key\n b INT" the blank is 1
    // long and the comment 6, so the result is 7 and the break itself stays with the next item's
    // leading blanks.
    for (const Token &t : SqlTokens::piecesOf(raw)) {
        const QStringView piece = SqlTokens::textOf(raw, t);
        const qsizetype lineBreak = piece.indexOf(u'\n');
        if (t.kind == Kind::Blank && lineBreak >= 0)
            return t.start + lineBreak;
        if (!isNoise(t) || lineBreak >= 0)
            return 0;
    }
    return 0;
}

// Whether a line comment at the end of `lineEnd` would run on into `following`.
bool runsOn(const QString &lineEnd, const QString &following)
{
    const std::vector<Token> pieces = SqlTokens::piecesOf(lineEnd);
    const auto last =
        std::find_if(pieces.rbegin(), pieces.rend(), [](const Token &t) { return t.kind != Kind::Blank; });
    if (last == pieces.rend() || !SqlTokens::isLineComment(lineEnd, *last))
        return false;
    for (const QChar c : following) {
        if (c == u'\n' || c == u'\r')
            return false;
        if (c != u' ' && c != u'\t')
            return true;
    }
    // Only blanks follow, and `body` writes the next item's text or the ")" right after them,
    // which the comment would swallow.
    return true;
}

} // namespace

std::optional<TableDefinition> CreateTableParser::parse(const QString &sql)
{
    int depth = 0;
    qsizetype open = -1;
    qsizetype itemStart = 0;
    TableDefinition definition;
    for (const Token &t : SqlTokens::tokensOf(sql)) {
        if (isPunct(sql, t, u'(')) {
            if (++depth == 1) {
                open = t.start;
                itemStart = t.end;
            }
        } else if (isPunct(sql, t, u')') && depth > 0) {
            // The first return to depth 0 ends the list, so parentheses in the tail are never
            // looked at.
            if (--depth == 0) {
                definition.items.push_back(makeItem(sql.mid(itemStart, t.start - itemStart)));
                definition.head = sql.left(open);
                definition.tail = sql.mid(t.end);
                // "()" still yields one item with empty text; clearing it leaves a list without
                // items.
                if (definition.items.size() == 1 && definition.items[0].text.isEmpty())
                    definition.items.clear();
                // Moved out of the item, so that these blanks stay in front of the ")" even when
                // the last item is dropped or another one takes its place.
                if (!definition.items.empty())
                    definition.closing = std::exchange(definition.items.back().trailing, QString());
                return definition;
            }
        } else if (isPunct(sql, t, u',') && depth == 1) {
            definition.items.push_back(makeItem(sql.mid(itemStart, t.start - itemStart)));
            itemStart = t.end;
            const qsizetype lineEnd = lineEndLength(sql.mid(itemStart));
            definition.items.back().lineEnd = sql.mid(itemStart, lineEnd);
            // Only filler is skipped here, so the token loop, which runs on regardless, misses no
            // comma or parenthesis.
            itemStart += lineEnd;
        }
    }
    return std::nullopt;
}

QStringList CreateTableParser::identifiers(const QString &text)
{
    QStringList names;
    for (const Token &t : SqlTokens::tokensOf(text))
        if (isIdentifier(t))
            names << SqlTokens::nameOf(text, t);
    return names;
}

QString CreateTableParser::withIdentifierRenamed(const QString &text, const QString &from, const QString &to)
{
    QString result = text;
    const std::vector<Token> tokens = SqlTokens::tokensOf(text);
    // Goes from the last token to the first, since a replacement of another length shifts all that
    // follows it: in "a > a" the one at 4 is replaced before the one at 0. `to` is inserted as
    // given, so it must already carry any quotes it needs.
    for (auto t = tokens.rbegin(); t != tokens.rend(); ++t)
        if (isIdentifier(*t) && platform::sameName(SqlTokens::nameOf(text, *t), from))
            result.replace(t->start, t->end - t->start, to);
    return result;
}

QString CreateTableParser::withoutComments(const QString &text)
{
    QString result;
    for (const Token &t : SqlTokens::piecesOf(text))
        if (t.kind == Kind::Comment)
            result += u' ';
        else
            result += SqlTokens::textOf(text, t);
    return result;
}

QStringList CreateTableParser::splitTopLevel(const QString &text)
{
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    // The parts are not trimmed, and there is always at least one: an empty text gives one empty
    // part, "a,f(b,c)" gives "a" and "f(b,c)".
    for (const Token &t : SqlTokens::tokensOf(text)) {
        if (isPunct(text, t, u'('))
            ++depth;
        else if (isPunct(text, t, u')') && depth > 0)
            --depth;
        else if (isPunct(text, t, u',') && depth == 0) {
            parts << text.mid(start, t.start - start);
            start = t.end;
        }
    }
    parts << text.mid(start);
    return parts;
}

namespace {
// The significant tokens of one column definition, with the text they stand in.
struct DefinitionTokens {
    // A reference, so the string must outlive this object. It has to be declared before `tokens`,
    // whose initializer reads it.
    const QString &text;
    std::vector<Token> tokens = SqlTokens::tokensOf(text);

    // Accepts an index past the end, which `opensClause` needs when it looks at `i + 1`; `isPunct`
    // below does not check and needs a valid index.
    bool isWord(size_t i, const char *word) const
    {
        return i < tokens.size() && SqlTokens::isWord(text, tokens[i], word);
    }
    bool isPunct(size_t i, char16_t c) const { return SqlTokens::isPunctuation(text, tokens[i], c); }
};

// Whether the word at `i` of the significant tokens opens a column constraint clause rather than
// continuing one (NOT NULL's NULL, DEFAULT NULL, SET NULL, GENERATED ALWAYS AS, NOT DEFERRABLE).
bool opensClause(const DefinitionTokens &d, size_t i)
{
    static const char *const clauseWords[] = {"CONSTRAINT", "PRIMARY", "NOT",        "NULL",      "UNIQUE", "CHECK",
                                              "DEFAULT",    "COLLATE", "REFERENCES", "GENERATED", "AS"};
    if (!std::any_of(std::begin(clauseWords), std::end(clauseWords), [&](const char *w) { return d.isWord(i, w); }))
        return false;
    // The word before tells whether this one is a continuation: in "REFERENCES t ON DELETE SET
    // NULL" the NULL follows SET and stays in the clause. After CONSTRAINT the word is the
    // constraint's name, even if it reads like a keyword.
    if (i > 0)
        for (const char *word : {"NOT", "DEFAULT", "SET", "ALWAYS", "CONSTRAINT"})
            if (d.isWord(i - 1, word))
                return false;
    // NOT DEFERRABLE is the end of a REFERENCES clause, not a NOT NULL.
    return !(d.isWord(i, "NOT") && d.isWord(i + 1, "DEFERRABLE"));
}
} // namespace

std::vector<CreateTableParser::Span> CreateTableParser::columnClauseSpans(const QString &columnDefinition)
{
    const DefinitionTokens d{columnDefinition};
    const std::vector<Token> &tokens = d.tokens;
    // In "a INT CONSTRAINT n NOT NULL UNIQUE" the tokens 2, 4 and 6 are collected; 4 is then
    // erased because token 2 is CONSTRAINT, which leaves "CONSTRAINT n NOT NULL" and "UNIQUE".
    // Token 0 never counts, as it is the column's name, nor do words inside parentheses, such as a
    // NOT in a CHECK expression.
    std::vector<size_t> starts; // token indexes
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (d.isPunct(i, u'('))
            ++depth;
        else if (d.isPunct(i, u')') && depth > 0)
            --depth;
        else if (depth == 0 && i > 0 && opensClause(d, i))
            starts.push_back(i);
    }
    // A CONSTRAINT name stays with the clause it names.
    std::erase_if(starts, [&](size_t i) { return i >= 2 && d.isWord(i - 2, "CONSTRAINT"); });
    // Each clause runs to its last token before the next clause: comments between are left out.
    std::vector<Span> spans;
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t last = (k + 1 < starts.size() ? starts[k + 1] : tokens.size()) - 1;
        spans.push_back({tokens[starts[k]].start, tokens[last].end});
    }
    return spans;
}

QStringList CreateTableParser::columnClauses(const QString &columnDefinition)
{
    QStringList clauses;
    for (const Span &span : columnClauseSpans(columnDefinition))
        clauses << columnDefinition.mid(span.begin, span.end - span.begin);
    return clauses;
}

CreateTableParser::Span CreateTableParser::columnNameSpan(const QString &columnDefinition)
{
    const std::vector<Token> tokens = SqlTokens::tokensOf(columnDefinition);
    return tokens.empty() ? Span{} : Span{tokens.front().start, tokens.front().end};
}

CreateTableParser::Span CreateTableParser::columnTypeSpan(const QString &columnDefinition)
{
    const Span name = columnNameSpan(columnDefinition);
    const std::vector<Span> clauses = columnClauseSpans(columnDefinition);
    // The type lies between the name and the first clause. In "a DECIMAL(10,2) NOT NULL" the name
    // ends at 1 and the clause begins at 16, so the type is [2, 15).
    const qsizetype limit = clauses.empty() ? columnDefinition.size() : clauses.front().begin;
    Span type{name.end, name.end};
    for (const Token &t : SqlTokens::tokensOf(columnDefinition))
        if (t.start >= name.end && t.end <= limit) {
            // Still zero wide means no type token was seen yet; this one sets the beginning, later
            // ones only move the end.
            if (type.begin == name.end && type.end == name.end)
                type.begin = t.start;
            type.end = t.end;
        }
    return type;
}

QString TableDefinition::body() const
{
    QString text = QStringLiteral("(");
    for (size_t i = 0; i < items.size(); ++i) {
        const TableDefinitionItem &item = items[i];
        const bool last = i + 1 == items.size();
        const QString after = last ? item.trailing + closing : item.trailing;
        // Without a line feed ahead of the comma or ")", the item's own comment would take that
        // character in. For the last item the feed may also come from `closing`.
        const bool closed = !item.endsInLineComment || after.contains(QChar(10));
        text += item.leading + item.text + (closed ? QString() : QString(QChar(10))) + item.trailing;
        if (!last)
            text += u',';
        text += item.lineEnd;
        // Needed once items have moved: if b is dropped from "(a INT, -- key\n b INT)", a becomes
        // last and `closing` is empty, so the added feed keeps the ")" out of "-- key".
        if (runsOn(item.lineEnd, last ? closing : items[i + 1].leading))
            text += QChar(10);
    }
    return text + closing + QStringLiteral(")") + tail;
}

QStringList TableDefinition::columnNames() const
{
    QStringList names;
    for (const TableDefinitionItem &item : items)
        if (!item.isConstraint)
            names << item.columnName;
    return names;
}

// The result indexes `items`, where constraints count too, so it is not meant for the list from
// `columnNames`.
int TableDefinition::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].isConstraint && platform::sameName(items[i].columnName, name))
            return int(i);
    return -1;
}

bool TableDefinition::strict() const
{
    return CreateTableParser::identifiers(tail).contains(QStringLiteral("STRICT"), Qt::CaseInsensitive);
}

bool TableDefinition::withoutRowid() const
{
    const QStringList words = CreateTableParser::identifiers(tail);
    // Commas and comments are not among the words, so the two need only be neighbours as words; a
    // tail of fewer than two words never enters the loop.
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (words[i].compare(QStringLiteral("WITHOUT"), Qt::CaseInsensitive) == 0 &&
            words[i + 1].compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
