#pragma once
// SQL text cut into tokens by SQLite's own rules (the character classes of its tokenizer): every
// character at or above U+0080 is a name character, as every such byte is to SQLite (U+00A0 and
// the other space characters of Unicode, and the bytes a stored text keeps, among them); blanks
// are space and tab, line feed, vertical tab, form feed and carriage return; a comment runs to
// its line's end or to "*/", and a quote or comment never closed runs to the text's end. The one
// tokenizer of the program's readings of SQL text: where a statement ends, a CREATE TABLE taken
// apart, what a statement is, the keys in it.
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace SqlTokens {

enum class Kind { Name, QuotedName, String, Blob, Number, Variable, Punctuation, Blank, Comment };

struct Token {
    Kind kind;
    qsizetype start, end; // [start, end) in the text
};

// The tokens of a text one by one, for readers that stop early (the first words of a long
// statement); `sql` must outlive it.
class Reader {
public:
    explicit Reader(const QString &sql) : sql_(sql) {}
    // The next token, blanks and comments among them; nothing at the text's end.
    std::optional<Token> nextPiece();
    // The next token that is no blank or comment; nothing at the text's end.
    std::optional<Token> next();

private:
    Kind read();
    QChar peek(qsizetype ahead = 0) const;
    void quoted(QChar quote);
    void nameChars();
    Kind number();

    const QString &sql_;
    qsizetype at_ = 0;
};

// Every token of `sql` in order, blanks and comments among them: together they are the text.
std::vector<Token> piecesOf(const QString &sql);

// The tokens of `sql` in order, blanks and comments left out.
std::vector<Token> tokensOf(const QString &sql);

// The text of a token.
QStringView textOf(const QString &sql, const Token &token);

// What SQLite reads as the name a name or string token spells: its quotes off, doubled quotes
// made single.
QString nameOf(const QString &sql, const Token &token);

// True when `token` is the bare word `word` (any letter case); a quoted name is never a keyword.
bool isWord(const QString &sql, const Token &token, const char *word);

// True when `token` is the punctuation character `c`.
bool isPunctuation(const QString &sql, const Token &token, char16_t c);

// True for a comment that runs to its line's end ("--").
bool isLineComment(const QString &sql, const Token &token);

// True for blanks and comments, which SQLite reads as one blank wherever they stand.
bool isFiller(const Token &token);

// `sql` without the blanks at its ends; a space character SQLite reads as part of a name
// (U+00A0, U+3000, U+0085) stays.
QString trimmed(const QString &sql);

} // namespace SqlTokens
