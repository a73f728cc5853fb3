#include "core/RichTextModule.h"

#include "platform/ui/TextArea.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextEdit>

namespace RichTextModule {

namespace {

// Which neighbours let an occurrence of a word be coloured. A null set means no test on that
// side; the text area's line break passes every test that is made.
struct BoundaryRule {
    const char16_t *before;
    bool startOfTextCounts;
    const char16_t *after;
};

constexpr BoundaryRule keywordRule{u" ", true, u")( ,"};
constexpr BoundaryRule fieldTypeRule{nullptr, false, u")( ,"};
constexpr BoundaryRule primaryKeyRule{nullptr, false, nullptr};
constexpr BoundaryRule functionRule{u" ,", false, u"( "};

// The phrases of the primary-key pass, searched in this order; the leading blank is part of each.
const char16_t *const primaryKeyPhrases[] = {u" PRIMARY KEY", u" AUTOINCREMENT"};

bool neighbourPasses(const QString &text, qsizetype index, const char16_t *allowed, QChar lineBreak)
{
    if (index < 0 || index >= text.size())
        return false;
    const QChar c = text.at(index);
    return c == lineBreak || QStringView(allowed).contains(c);
}

bool occurrencePasses(const QString &text, qsizetype start, qsizetype length, const BoundaryRule &rule, QChar lineBreak)
{
    if (rule.before) {
        const bool beforeOk = start == 0 ? rule.startOfTextCounts
                                         : neighbourPasses(text, start - 1, rule.before, lineBreak);
        if (!beforeOk)
            return false;
    }
    return !rule.after || neighbourPasses(text, start + length, rule.after, lineBreak);
}

// Colours every occurrence of `word` (ignoring case) that passes `rule`. Each search starts one
// character after the previous occurrence, so overlapping occurrences are all examined.
void colourWord(const QString &text, const QString &word, const BoundaryRule &rule, QRgb colour, QChar lineBreak,
                StyledRuns &runs)
{
    if (word.isEmpty())
        return;
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        if (occurrencePasses(text, at, word.size(), rule, lineBreak))
            runs.push_back({int(at), int(word.size()), colour, true});
    }
}

void colourWords(const QString &text, const WordList &words, const BoundaryRule &rule, QRgb colour, QChar lineBreak,
                 StyledRuns &runs)
{
    for (const QString &word : words)
        colourWord(text, word, rule, colour, lineBreak, runs);
}

} // namespace

void bluekeywords(const QString &text, QChar lineBreak, StyledRuns &runs)
{
    colourWords(text, *keywords(), keywordRule, keywordColour, lineBreak, runs);
}

void greenfieldtypes(const QString &text, QChar lineBreak, StyledRuns &runs)
{
    colourWords(text, *datatypes(), fieldTypeRule, fieldTypeColour, lineBreak, runs);
}

void Redprimarykey(const QString &text, QChar lineBreak, StyledRuns &runs)
{
    for (const char16_t *phrase : primaryKeyPhrases)
        colourWord(text, QString::fromUtf16(phrase), primaryKeyRule, primaryKeyColour, lineBreak, runs);
}

void purplesqlitefunctions(const QString &text, QChar lineBreak, StyledRuns &runs)
{
    colourWords(text, *sqlitefxns(), functionRule, functionColour, lineBreak, runs);
}

StyledRuns stylizeruns(const QString &text, QRgb plainColour, QChar lineBreak)
{
    StyledRuns runs;
    runs.push_back({0, int(text.size()), plainColour, false});
    bluekeywords(text, lineBreak, runs);
    greenfieldtypes(text, lineBreak, runs);
    Redprimarykey(text, lineBreak, runs);
    purplesqlitefunctions(text, lineBreak, runs);
    return runs;
}

void stylizetext(platform::TextArea &area)
{
    QTextEdit &edit = *area.textEdit();
    const QRgb plainColour = edit.palette().color(QPalette::Text).rgb();
    // The plain text of a text area ends its lines with a line feed.
    const StyledRuns runs = stylizeruns(area.Text(), plainColour, QChar(u'\n'));
    const QSignalBlocker quiet(&edit);
    QTextCursor cursor(edit.document());
    cursor.joinPreviousEditBlock();
    for (const StyledRun &run : runs) {
        QTextCharFormat format;
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setForeground(QColor::fromRgb(run.colour));
        cursor.setPosition(run.start);
        cursor.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace RichTextModule
