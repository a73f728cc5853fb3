#pragma once
// The colouring of SQL text by the program's SQL vocabulary (sqltext/SqlVocabulary.h, which
// also says whether a name needs quotes): `stylizeruns` works out the styled runs for a text
// (pure, no widgets), `stylizetext` applies them to a text area.
#include "sqltext/SqlVocabulary.h"

#include <QtCore/QString>
#include <QtGui/QRgb>

#include <vector>

namespace platform {
class TextArea;
}

namespace RichTextModule {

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
