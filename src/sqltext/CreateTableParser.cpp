#include "sqltext/CreateTableParser.h"

#include "platform/text/StoredText.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

enum class Kind { Space, LineComment, BlockComment, String, QuotedName, Word, Number, Punct };

struct Token {
    Kind kind;
    qsizetype begin;
    qsizetype end; // one past the last character
    QString value; // a name unquoted, a word as written, a punctuation character
};

// SQLite's own blanks: ASCII space and 0x09-0x0D (tab, line feed, vertical tab, form feed,
// carriage return). Every other character (U+00A0, U+3000, U+0085 among them) is part of a
// name, as SQLite reads it.
bool isSqlSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// `text` without SQLite's blanks at its ends.
QString trimmedSql(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSqlSpace(text[begin]))
        ++begin;
    while (end > begin && isSqlSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isWordStart(QChar c) { return c.isLetter() || c == u'_' || c == u'$' || c.unicode() > 127; }
bool isWordPart(QChar c) { return isWordStart(c) || c.isDigit(); }

// The end of a quoted run that starts at `begin` with `open` and closes with `close`; a
// doubled closing character (where `doubled`) stays inside. An unclosed run ends the text.
qsizetype quotedEnd(const QString &s, qsizetype begin, QChar close, bool doubled, QString &inner)
{
    qsizetype i = begin + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            if (doubled && i + 1 < s.size() && s[i + 1] == close) {
                inner += close;
                i += 2;
                continue;
            }
            return i + 1;
        }
        inner += s[i++];
    }
    return s.size();
}

Token nextToken(const QString &s, qsizetype i)
{
    const QChar c = s[i];
    const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
    QString inner;
    if (isSqlSpace(c)) {
        qsizetype j = i;
        while (j < s.size() && isSqlSpace(s[j]))
            ++j;
        return {Kind::Space, i, j, {}};
    }
    if (c == u'-' && next == u'-') {
        const qsizetype nl = s.indexOf(u'\n', i);
        return {Kind::LineComment, i, nl < 0 ? s.size() : nl, {}};
    }
    if (c == u'/' && next == u'*') {
        const qsizetype close = s.indexOf(QStringLiteral("*/"), i + 2);
        return {Kind::BlockComment, i, close < 0 ? s.size() : close + 2, {}};
    }
    if (c == u'\'')
        return {Kind::String, i, quotedEnd(s, i, u'\'', true, inner), inner};
    if (c == u'"')
        return {Kind::QuotedName, i, quotedEnd(s, i, u'"', true, inner), inner};
    if (c == u'`')
        return {Kind::QuotedName, i, quotedEnd(s, i, u'`', true, inner), inner};
    if (c == u'[')
        return {Kind::QuotedName, i, quotedEnd(s, i, u']', false, inner), inner};
    if (isWordStart(c)) {
        qsizetype j = i;
        while (j < s.size() && isWordPart(s[j]))
            ++j;
        return {Kind::Word, i, j, s.mid(i, j - i)};
    }
    if (c.isDigit()) {
        qsizetype j = i;
        while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'.'))
            ++j;
        return {Kind::Number, i, j, s.mid(i, j - i)};
    }
    return {Kind::Punct, i, i + 1, QString(c)};
}

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < s.size();) {
        tokens.push_back(nextToken(s, i));
        i = tokens.back().end;
    }
    return tokens;
}

bool isPunct(const Token &t, char16_t c) { return t.kind == Kind::Punct && t.value[0] == c; }
bool isNoise(const Token &t)
{
    return t.kind == Kind::Space || t.kind == Kind::LineComment || t.kind == Kind::BlockComment;
}

// Classifies one item of the column list from its own tokens.
TableDefinitionItem makeItem(const QString &raw)
{
    const QString text = trimmedSql(raw);
    static const QStringList constraintWords{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                             QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                             QStringLiteral("FOREIGN")};
    TableDefinitionItem item;
    item.text = text;
    if (!text.isEmpty()) {
        const qsizetype at = raw.indexOf(text);
        item.leading = raw.left(at);
        item.trailing = raw.mid(at + text.size());
    }
    const std::vector<Token> tokens = tokenize(item.text);
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it)
        if (it->kind != Kind::Space) {
            item.endsInLineComment = it->kind == Kind::LineComment;
            break;
        }
    for (const Token &t : tokens) {
        if (isNoise(t))
            continue;
        if (t.kind == Kind::Word && constraintWords.contains(t.value, Qt::CaseInsensitive))
            item.isConstraint = true;
        else if (t.kind == Kind::Word || t.kind == Kind::QuotedName || t.kind == Kind::String)
            item.columnName = t.value;
        break;
    }
    return item;
}

} // namespace

std::optional<TableDefinition> CreateTableParser::parse(const QString &sql)
{
    const std::vector<Token> tokens = tokenize(sql);
    int depth = 0;
    qsizetype open = -1;
    qsizetype itemStart = 0;
    TableDefinition definition;
    for (const Token &t : tokens) {
        if (isPunct(t, u'(')) {
            if (++depth == 1) {
                open = t.begin;
                itemStart = t.end;
            }
        } else if (isPunct(t, u')') && depth > 0) {
            if (--depth == 0) {
                definition.items.push_back(makeItem(sql.mid(itemStart, t.begin - itemStart)));
                definition.head = sql.left(open);
                definition.tail = sql.mid(t.end);
                if (definition.items.size() == 1 && definition.items[0].text.isEmpty())
                    definition.items.clear();
                if (!definition.items.empty())
                    definition.closing = std::exchange(definition.items.back().trailing, QString());
                return definition;
            }
        } else if (isPunct(t, u',') && depth == 1) {
            definition.items.push_back(makeItem(sql.mid(itemStart, t.begin - itemStart)));
            itemStart = t.end;
        }
    }
    return std::nullopt;
}

QStringList CreateTableParser::identifiers(const QString &text)
{
    QStringList names;
    for (const Token &t : tokenize(text))
        if (t.kind == Kind::Word || t.kind == Kind::QuotedName)
            names << t.value;
    return names;
}

QString CreateTableParser::withIdentifierRenamed(const QString &text, const QString &from, const QString &to)
{
    QString result = text;
    const std::vector<Token> tokens = tokenize(text);
    for (auto t = tokens.rbegin(); t != tokens.rend(); ++t)
        if ((t->kind == Kind::Word || t->kind == Kind::QuotedName) && platform::sameName(t->value, from))
            result.replace(t->begin, t->end - t->begin, to);
    return result;
}

QString CreateTableParser::withoutComments(const QString &text)
{
    QString result;
    for (const Token &t : tokenize(text))
        result += t.kind == Kind::LineComment || t.kind == Kind::BlockComment ? QStringLiteral(" ")
                                                                              : text.mid(t.begin, t.end - t.begin);
    return result;
}

QStringList CreateTableParser::splitTopLevel(const QString &text)
{
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    for (const Token &t : tokenize(text)) {
        if (isPunct(t, u'('))
            ++depth;
        else if (isPunct(t, u')') && depth > 0)
            --depth;
        else if (isPunct(t, u',') && depth == 0) {
            parts << text.mid(start, t.begin - start);
            start = t.end;
        }
    }
    parts << text.mid(start);
    return parts;
}

namespace {
bool isWord(const Token &t, const char *word)
{
    return t.kind == Kind::Word && t.value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Whether the word at `i` of the significant tokens opens a column constraint clause rather than
// continuing one (NOT NULL's NULL, DEFAULT NULL, SET NULL, GENERATED ALWAYS AS, NOT DEFERRABLE).
bool opensClause(const std::vector<Token> &tokens, size_t i)
{
    static const char *const clauseWords[] = {"CONSTRAINT", "PRIMARY", "NOT",        "NULL",      "UNIQUE", "CHECK",
                                              "DEFAULT",    "COLLATE", "REFERENCES", "GENERATED", "AS"};
    const Token &t = tokens[i];
    if (!std::any_of(std::begin(clauseWords), std::end(clauseWords), [&](const char *w) { return isWord(t, w); }))
        return false;
    if (i > 0) {
        const Token &previous = tokens[i - 1];
        for (const char *word : {"NOT", "DEFAULT", "SET", "ALWAYS", "CONSTRAINT"})
            if (isWord(previous, word))
                return false;
    }
    return !(isWord(t, "NOT") && i + 1 < tokens.size() && isWord(tokens[i + 1], "DEFERRABLE"));
}
} // namespace

std::vector<CreateTableParser::Span> CreateTableParser::columnClauseSpans(const QString &columnDefinition)
{
    std::vector<Token> tokens;
    for (const Token &t : tokenize(columnDefinition))
        if (!isNoise(t))
            tokens.push_back(t);
    std::vector<size_t> starts; // token indexes
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (isPunct(tokens[i], u'('))
            ++depth;
        else if (isPunct(tokens[i], u')') && depth > 0)
            --depth;
        else if (depth == 0 && i > 0 && opensClause(tokens, i))
            starts.push_back(i);
    }
    // A CONSTRAINT name stays with the clause it names.
    std::erase_if(starts, [&](size_t i) { return i >= 2 && isWord(tokens[i - 2], "CONSTRAINT"); });
    // Each clause runs to its last token before the next clause: comments between are left out.
    std::vector<Span> spans;
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t last = (k + 1 < starts.size() ? starts[k + 1] : tokens.size()) - 1;
        spans.push_back({tokens[starts[k]].begin, tokens[last].end});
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
    for (const Token &t : tokenize(columnDefinition))
        if (!isNoise(t))
            return {t.begin, t.end};
    return {};
}

CreateTableParser::Span CreateTableParser::columnTypeSpan(const QString &columnDefinition)
{
    const Span name = columnNameSpan(columnDefinition);
    const std::vector<Span> clauses = columnClauseSpans(columnDefinition);
    const qsizetype limit = clauses.empty() ? columnDefinition.size() : clauses.front().begin;
    Span type{name.end, name.end};
    for (const Token &t : tokenize(columnDefinition))
        if (t.begin >= name.end && t.end <= limit && !isNoise(t)) {
            if (type.begin == name.end && type.end == name.end)
                type.begin = t.begin;
            type.end = t.end;
        }
    return type;
}

QString TableDefinition::body() const
{
    QStringList texts;
    for (size_t i = 0; i < items.size(); ++i) {
        const TableDefinitionItem &item = items[i];
        const QString after = i + 1 < items.size() ? item.trailing : item.trailing + closing;
        const bool closed = !item.endsInLineComment || after.contains(QChar(10));
        texts << item.leading + item.text + (closed ? QString() : QString(QChar(10))) + item.trailing;
    }
    return QStringLiteral("(") + texts.join(u',') + closing + QStringLiteral(")") + tail;
}

QStringList TableDefinition::columnNames() const
{
    QStringList names;
    for (const TableDefinitionItem &item : items)
        if (!item.isConstraint)
            names << item.columnName;
    return names;
}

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
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (words[i].compare(QStringLiteral("WITHOUT"), Qt::CaseInsensitive) == 0 &&
            words[i + 1].compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
