/*
 * Reader walks the text with a single position, at_: read picks the token's kind from its first
 * characters and moves at_ past it, and nextPiece turns the distance moved into a Token. next
 * filters out blanks and comments, and piecesOf and tokensOf collect the two kinds of walk into
 * vectors. Tokens hold only offsets, so the helpers that look at characters need the same text the
 * tokens were cut from.
 */
#include "platform/text/SqlTokens.h"

namespace SqlTokens {

namespace {

bool isBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Both halves of a surrogate pair are above 0x80, so a character outside the basic plane stays
// whole inside a name.
bool startsName(QChar c) { return isAsciiLetter(c) || c == u'_' || c.unicode() >= 0x80; }
bool isNameChar(QChar c) { return startsName(c) || isDigit(c) || c == u'$'; }

} // namespace

std::optional<Token> Reader::nextPiece()
{
    if (at_ >= sql_.size())
        return std::nullopt;
    const qsizetype start = at_;
    // read moves at_ by at least one character, so no token is empty and loops over the reader
    // end.
    const Kind kind = read();
    return Token{kind, start, at_};
}

std::optional<Token> Reader::next()
{
    std::optional<Token> token;
    do
        token = nextPiece();
    while (token && isFiller(*token));
    return token;
}

// Past the end this gives a null character, which belongs to none of the classes tested, so
// callers may look ahead without checking the length.
QChar Reader::peek(qsizetype ahead) const { return at_ + ahead < sql_.size() ? sql_.at(at_ + ahead) : QChar(); }

// One token from the reading point on.
Kind Reader::read()
{
    const QChar c = peek();
    if (isBlank(c)) {
        while (at_ < sql_.size() && isBlank(sql_.at(at_)))
            ++at_;
        return Kind::Blank;
    }
    if (c == u'-' && peek(1) == u'-') {
        // The line feed stays outside the comment and starts the next blank token.
        while (at_ < sql_.size() && sql_.at(at_) != u'\n')
            ++at_;
        return Kind::Comment;
    }
    if (c == u'/' && peek(1) == u'*') {
        const qsizetype end = sql_.indexOf(QLatin1String("*/"), at_ + 2);
        at_ = end < 0 ? sql_.size() : end + 2;
        return Kind::Comment;
    }
    if (c == u'\'' || c == u'"' || c == u'`') {
        quoted(c);
        return c == u'\'' ? Kind::String : Kind::QuotedName;
    }
    if (c == u'[') {
        const qsizetype end = sql_.indexOf(u']', at_ + 1);
        at_ = end < 0 ? sql_.size() : end + 1;
        return Kind::QuotedName;
    }
    // This test must come before the one for names, or x'41' would split into the name x and a
    // string.
    if ((c == u'x' || c == u'X') && peek(1) == u'\'') {
        ++at_;
        quoted(u'\'');
        return Kind::Blob;
    }
    if (isDigit(c) || (c == u'.' && isDigit(peek(1))))
        return number();
    if (c == u'?') {
        // "?NNN": SQLite reads only digits after the question mark.
        ++at_;
        while (isDigit(peek()))
            ++at_;
        return Kind::Variable;
    }
    if (c == u'$' || c == u'@' || c == u':' || c == u'#') {
        ++at_;
        nameChars();
        return Kind::Variable;
    }
    if (startsName(c)) {
        nameChars();
        return Kind::Name;
    }
    ++at_;
    return Kind::Punctuation;
}

// A quoted token whose quote doubled stands for itself.
void Reader::quoted(QChar quote)
{
    // For 'it''s' the quote at 3 is followed by another, so both are skipped; the one at 6 is not,
    // and at_ ends at 7. Without a closing quote the loop stops at the text's end.
    for (++at_; at_ < sql_.size(); ++at_) {
        if (sql_.at(at_) != quote)
            continue;
        if (peek(1) != quote) {
            ++at_;
            return;
        }
        ++at_;
    }
}

void Reader::nameChars()
{
    while (at_ < sql_.size() && isNameChar(sql_.at(at_)))
        ++at_;
}

// Digits, a fraction and an exponent; name characters glued on stay in the token, as they
// do in SQLite's (which refuses it).
Kind Reader::number()
{
    while (at_ < sql_.size() && (isDigit(sql_.at(at_)) || sql_.at(at_) == u'.'))
        ++at_;
    // In 1e+5 the step of two passes "e+" and nameChars takes the 5. The sign is no name
    // character, so without this step the number would break in two. In "1e+" no digit follows, so
    // the plus is left as a separate token.
    if ((peek() == u'e' || peek() == u'E') &&
        (isDigit(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && isDigit(peek(2)))))
        at_ += 2;
    nameChars();
    return Kind::Number;
}

std::vector<Token> piecesOf(const QString &sql)
{
    std::vector<Token> tokens;
    Reader reader(sql);
    while (const std::optional<Token> token = reader.nextPiece())
        tokens.push_back(*token);
    return tokens;
}

std::vector<Token> tokensOf(const QString &sql)
{
    std::vector<Token> tokens;
    Reader reader(sql);
    while (const std::optional<Token> token = reader.next())
        tokens.push_back(*token);
    return tokens;
}

// The view points into `sql` and is valid only as long as that string is alive and unchanged.
QStringView textOf(const QString &sql, const Token &token)
{
    return QStringView(sql).mid(token.start, token.end - token.start);
}

QString nameOf(const QString &sql, const Token &token)
{
    const QStringView text = textOf(sql, token);
    if ((token.kind != Kind::QuotedName && token.kind != Kind::String) || text.isEmpty())
        return text.toString();
    const QChar open = text.front();
    const QChar close = open == u'[' ? u']' : open;
    QStringView inner = text.mid(1);
    // A token that was never closed may lack the final quote; then nothing is cut from its end.
    if (inner.endsWith(close))
        inner.chop(1);
    if (open == u'[')
        return inner.toString();
    QString name = inner.toString();
    // Halves each doubled quote: a""b becomes a"b. Brackets returned earlier, as they have no such
    // escape.
    name.replace(QString(2, close), QString(close));
    return name;
}

bool isWord(const QString &sql, const Token &token, const char *word)
{
    return token.kind == Kind::Name && textOf(sql, token).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunctuation(const QString &sql, const Token &token, char16_t c)
{
    // A punctuation token is one character long, so comparing its first character is enough.
    return token.kind == Kind::Punctuation && sql.at(token.start) == QChar(c);
}

bool isLineComment(const QString &sql, const Token &token)
{
    return token.kind == Kind::Comment && sql.at(token.start) == u'-';
}

bool isFiller(const Token &token) { return token.kind == Kind::Blank || token.kind == Kind::Comment; }

QString trimmed(const QString &sql)
{
    qsizetype begin = 0;
    qsizetype end = sql.size();
    while (begin < end && isBlank(sql.at(begin)))
        ++begin;
    while (end > begin && isBlank(sql.at(end - 1)))
        --end;
    return sql.mid(begin, end - begin);
}

} // namespace SqlTokens
