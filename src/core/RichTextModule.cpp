#include "core/RichTextModule.h"

#include "platform/sqlite/FieldTypeTable.h"
#include "platform/ui/TextArea.h"

#include <QtCore/QStringList>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextEdit>

#include <mutex>

namespace RichTextModule {

namespace {

// The stored literals the lists are split from. Order and duplicates matter.
const char *const keywordLiteral =
    "ABORT,ADD,AFTER,ALL,ALTER,ANALYZE,AND,AS,ASC,ATTACH,AUTOINCREMENT,BEFORE,BEGIN,BETWEEN,BY,"
    "CASCADE,CASE,CAST,CHECK,COLLATE,COLUMN,COMMIT,CONFLICT,CONSTRAINT,CREATE,CROSS,CURRENT_DATE,"
    "CURRENT_TIME,CURRENT_TIMESTAMP,DATABASE,DEFAULT,DEFERRABLE,DEFERRED,DELETE,DESC,DETACH,"
    "DISTINCT,DROP,EACH,ELSE,END,ESCAPE,EXCEPT,EXCLUSIVE,EXISTS,EXPLAIN,FAIL,FOR,FOREIGN,FROM,FULL,"
    "GLOB,GROUP,HAVING,IF,IGNORE,IMMEDIATE,IN,INDEX,INDEXED,INITIALLY,INNER,INSERT,INSTEAD,"
    "INTERSECT,INTO,IS,ISNULL,JOIN,JOIN,KEY,LEFT,LIKE,LIMIT,MATCH,NATURAL,NOT,NOTNULL,NULL,OF,"
    "OFFSET,ON,OR,ORDER,ORDER,OUTER,PLAN,PRAGMA,PRIMARY,QUERY,RAISE,REFERENCES,REGEXP,REINDEX,"
    "RENAME,REPLACE,RESTRICT,RIGHT,ROLLBACK,ROW,SELECT,SET,TABLE,TEMP,TEMPORARY,THEN,TO,"
    "TRANSACTION,TRIGGER,UNION,UNIQUE,UPDATE,USING,VACUUM,VALUES,VIEW,VIRTUAL,WHEN,WHERE";

// The field types the program offers, each as " Word" (first letter upper case), run together
// with commas as the other literals are.
QString fieldTypeLiteral()
{
    QStringList words;
    for (const platform::FieldTypeTable::FieldType &type : platform::FieldTypeTable::rows()) {
        if (type.fieldGridCaption) {
            const QString caption = QString::fromLatin1(type.fieldGridCaption).toLower();
            words << u' ' + caption.left(1).toUpper() + caption.mid(1);
        }
    }
    return words.join(u',');
}

const char *const functionLiteral =
    "avg,acos,asin,atan,atn2,atan2,acosh,asinh,atanh,count,concat,group_concat,max,min,sum,total,"
    "difference,degrees,radians,cos,sin,tan,cot,cosh,sinh,tanh,coth,exp,log,log10,power,sign,sqrt,"
    "square,ceil,floor,pi,replicate,charindex,leftstr,rightstr,ltrim,rtrim,trim,replace,reverse,"
    "proper,padl,padr,padc,strfilter";

const char *const specialCharLiteral = "#,%,&,*,/,',<,>,/,`,!,., ,$,@";

// One list global: a snapshot pointer swapped whole under a small lock.
struct ListSlot {
    QString literal;
    std::mutex lock;
    WordListRef list;
};

ListSlot keywordSlot{QString::fromLatin1(keywordLiteral), {}, {}};
ListSlot fieldTypeSlot{fieldTypeLiteral(), {}, {}};
ListSlot functionSlot{QString::fromLatin1(functionLiteral), {}, {}};
ListSlot specialCharSlot{QString::fromLatin1(specialCharLiteral), {}, {}};

WordListRef splitLiteral(const QString &literal)
{
    auto list = std::make_shared<WordList>();
    for (const QString &entry : literal.split(QLatin1Char(',')))
        list->Append(entry);
    return list;
}

void rebuild(ListSlot &slot)
{
    WordListRef fresh = splitLiteral(slot.literal);
    std::lock_guard guard(slot.lock);
    slot.list = std::move(fresh);
}

WordListRef read(ListSlot &slot)
{
    std::lock_guard guard(slot.lock);
    if (!slot.list)
        slot.list = splitLiteral(slot.literal);
    return slot.list;
}

bool equalsAnyIgnoringCase(const QString &name, const WordList &words)
{
    for (const QString &word : words)
        if (name.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isPlainNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'.';
}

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

WordListRef keywords() { return read(keywordSlot); }
WordListRef datatypes() { return read(fieldTypeSlot); }
WordListRef sqlitefxns() { return read(functionSlot); }
WordListRef sqlspecialchars() { return read(specialCharSlot); }

void Createkeylist() { rebuild(keywordSlot); }
void Createfieldtypes() { rebuild(fieldTypeSlot); }
void Createfunctions() { rebuild(functionSlot); }
void createspecialchars() { rebuild(specialCharSlot); }

bool nameiscomplex(const QString &name)
{
    if (equalsAnyIgnoringCase(name, *keywords()) || equalsAnyIgnoringCase(name, *sqlitefxns()))
        return true;
    for (const QString &special : *sqlspecialchars())
        if (special != QLatin1String(".") && name.contains(special))
            return true;
    return !std::all_of(name.begin(), name.end(), isPlainNameChar);
}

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
