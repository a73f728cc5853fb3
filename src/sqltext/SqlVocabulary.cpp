/*
 * Holds four word lists for SQL text (keywords, field types, functions, special characters) and
 * decides with three of them whether a name is more than a plain word. Each list is split from a
 * comma-separated literal on first use or by its Create function, and is handed out as a shared
 * snapshot, so a reader keeps its list while another thread swaps in a new one.
 */
#include "sqltext/SqlVocabulary.h"

#include "platform/sqlite/FieldTypeTable.h"

#include <QtCore/QStringList>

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
    // Types without a grid caption are left out. A caption VARCHAR becomes ` Varchar`; the leading
    // blank is part of the entry and survives the split.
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

// One entry is a single blank. The comma cannot be listed, being the separator, but nameiscomplex
// still catches it through isPlainNameChar.
const char *const specialCharLiteral = "#,%,&,*,/,',<,>,/,`,!,., ,$,@";

// One list global: a snapshot pointer swapped whole under a small lock.
struct ListSlot {
    QString literal;
    std::mutex lock;
    // Null until the first read or rebuild; `lock` guards this pointer, while `literal` is only
    // read once the slot exists.
    WordListRef list;
};

ListSlot keywordSlot{QString::fromLatin1(keywordLiteral), {}, {}};
// Filled during static initialization, so FieldTypeTable::rows() has to be usable before main
// starts.
ListSlot fieldTypeSlot{fieldTypeLiteral(), {}, {}};
ListSlot functionSlot{QString::fromLatin1(functionLiteral), {}, {}};
ListSlot specialCharSlot{QString::fromLatin1(specialCharLiteral), {}, {}};

WordListRef splitLiteral(const QString &literal)
{
    auto list = std::make_shared<WordList>();
    // Entries are neither trimmed nor made unique, so blanks and repeated words reach the list as
    // written.
    for (const QString &entry : literal.split(QLatin1Char(',')))
        list->Append(entry);
    return list;
}

void rebuild(ListSlot &slot)
{
    // The split is done before taking the lock, so readers wait only for the pointer swap.
    WordListRef fresh = splitLiteral(slot.literal);
    std::lock_guard guard(slot.lock);
    slot.list = std::move(fresh);
}

WordListRef read(ListSlot &slot)
{
    std::lock_guard guard(slot.lock);
    // Checked and filled under the lock, so threads that arrive together at first use get the same
    // list.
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
    // The dot counts as plain so that a qualified name such as main.t1 passes; letters outside
    // ASCII do not.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'.';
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
    // A whole-word match in any letter case: `Order` is complex, `orders` is not.
    if (equalsAnyIgnoringCase(name, *keywords()) || equalsAnyIgnoringCase(name, *sqlitefxns()))
        return true;
    // The dot is in the special characters too and is skipped here, in step with isPlainNameChar.
    // `my table` is caught by the blank entry.
    for (const QString &special : *sqlspecialchars())
        if (special != QLatin1String(".") && name.contains(special))
            return true;
    // Catches what no list names, such as a hyphen, a double quote or an accented letter. An empty
    // name passes every test and counts as not complex.
    return !std::all_of(name.begin(), name.end(), isPlainNameChar);
}

} // namespace RichTextModule
