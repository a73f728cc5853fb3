#pragma once
// SQL text cut into tokens by SQLite's own rules (the character classes of its tokenizer): every
// character at or above U+0080 is a name character, as every such byte is to SQLite; blanks are
// space, tab, line feed, form feed and carriage return; a comment runs to its line's end or to
// "*/", and a quote never closed runs to the text's end.
#include <QtCore/QString>

#include <vector>

namespace SqlTokens {

enum class Kind { Name, QuotedName, String, Blob, Number, Variable, Punctuation };

struct Token {
    Kind kind;
    qsizetype start, end; // [start, end) in the text
};

// The tokens of `sql` in order, blanks and comments left out.
std::vector<Token> tokensOf(const QString &sql);

// The text of a token.
QStringView textOf(const QString &sql, const Token &token);

// What SQLite reads as the name a name or string token spells: its quotes off, doubled quotes
// made single.
QString nameOf(const QString &sql, const Token &token);

// True when `token` is the bare word `word` (any letter case); a quoted name is never a keyword.
bool isWord(const QString &sql, const Token &token, const char *word);

} // namespace SqlTokens
