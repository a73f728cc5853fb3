#pragma once
// The SQL vocabulary of the program and what is built on it:
//  - four word lists (keywords, column type words, function names, and the characters that
//    force an identifier into quotes), each indexed from 0 in the order of its literal;
//  - `nameiscomplex`, the test every feature asks before it writes a table or column name
//    into SQL;
//  - the colouring of SQL text: `stylizeruns` works out the styled runs for a text (pure,
//    no widgets), `stylizetext` applies them to a text area.
//
// Thread use: the lists are read by the UI thread and by background rebuild tasks. A builder
// makes a complete new list and swaps it in whole, so a reader sees the old list or the new
// one, never a half-built one. A list that no builder has filled yet is built on first read.
#include "platform/system/Array.h"

#include <QtCore/QString>
#include <QtGui/QRgb>

#include <memory>
#include <vector>

namespace platform {
class TextArea;
}

namespace RichTextModule {

using WordList = platform::Array<QString>;
using WordListRef = std::shared_ptr<const WordList>;

// Upper-case SQLite keywords (JOIN and ORDER stand twice, as in the literal).
WordListRef keywords();
// Column type words, each with one blank in front (" Integer"): the colouring relies on it.
WordListRef datatypes();
// Lower-case SQL function names.
WordListRef sqlitefxns();
// Single characters that make a name need quotes (the full stop is listed but exempted).
WordListRef sqlspecialchars();

// Each splits its literal at every comma (nothing trimmed) and replaces its list whole.
void Createkeylist();
void Createfieldtypes();
void Createfunctions();
void createspecialchars();

// True when `name` must be quoted in SQL: it is a keyword or a function name (ignoring case),
// or it holds a special character or any character other than ASCII letters, digits, "_"
// and ".". The name is tested exactly as passed; the empty name answers False.
bool nameiscomplex(const QString &name);

// ---- SQL colouring ----------------------------------------------------------------------

// The colours of the four colouring passes.
inline constexpr QRgb keywordColour = 0x1834FF;
inline constexpr QRgb fieldTypeColour = 0x13A04B;
inline constexpr QRgb primaryKeyColour = 0xC8180E;
inline constexpr QRgb functionColour = 0x7115DC;

// One styled range: characters [start, start + length) get `colour` and `bold`.
struct StyledRun {
    int start = 0;
    int length = 0;
    QRgb colour = 0;
    bool bold = false;

    bool operator==(const StyledRun &) const = default;
};
using StyledRuns = std::vector<StyledRun>;

// The runs that colour `text`, to be applied in order (a later run wins where runs overlap):
// first the whole text plain in `plainColour`, then keywords, type words, the primary-key
// phrases and function names, each occurrence whose neighbours pass its pass's test.
// `lineBreak` is the character that ends a line in the text area the text comes from.
StyledRuns stylizeruns(const QString &text, QRgb plainColour, QChar lineBreak = QChar(u'\r'));

// Colours the SQL in a text area: only bold and colour change; the text, the selection and the
// scroll position stay. The change joins the edit that caused it (one undo step), and raises
// no TextChange of its own, so TextChange handlers may call it.
void stylizetext(platform::TextArea &area);

// The four passes, in the order stylizeruns runs them; each appends its runs to `runs`.
void bluekeywords(const QString &text, QChar lineBreak, StyledRuns &runs);
void greenfieldtypes(const QString &text, QChar lineBreak, StyledRuns &runs);
void Redprimarykey(const QString &text, QChar lineBreak, StyledRuns &runs);
void purplesqlitefunctions(const QString &text, QChar lineBreak, StyledRuns &runs);

} // namespace RichTextModule
