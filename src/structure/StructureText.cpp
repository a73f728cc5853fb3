// Taking stored statements apart for the Structure page, and the texts its rows are given.
#include "structure/StructureText.h"

#include "sqltext/CreateTableParser.h"

#include "platform/sqlite/FieldTypeTable.h"
#include "platform/text/SqlText.h"
#include "platform/text/Text.h"

#include <cmath>

using namespace platform;

namespace StructureText {

// Builds the queries that read stored statements, takes the resulting SQL and type texts apart,
// and words what the page's rows show. The functions keep no state, so they can be called in any
// order. Table and index statements are read through CreateTableParser, while simpler cuts use
// InStr, Mid, Left and Right, whose positions count from 1 with 0 for not found, unlike QString's
// own 0 and -1. A name is quoted as an identifier where SQL expects a name, and as a literal where
// it is compared with a stored one.
QString pragmaTable(const QString &table) { return quoteIdentifier(table); }

QString createStatementQuery(const QString &table)
{
    // SQLite compares name by exact case here, so the table has to be given as it is stored.
    return QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ") + quoteLiteral(table);
}

QString indexListQuery(const QString &table)
{
    // SQLite keeps a NULL sql for the indexes it makes itself for UNIQUE and PRIMARY KEY, so such
    // rows come back with a name but no statement.
    return QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ") +
           quoteLiteral(table);
}

// "DECIMAL(10,2)" gives base "DECIMAL" and length "10,2": the length is text, not a number.
// Whatever follows the closing parenthesis is dropped, so "INT(10) UNSIGNED" has base "INT".
DeclaredType splitDeclaredType(const QString &type)
{
    DeclaredType result;
    const int64_t open = InStr(type, QStringLiteral("("));
    if (open == 0) {
        result.base = Trim(type);
        return result;
    }
    const int64_t close = InStr(type, QStringLiteral(")"));
    // Without a closing parenthesis the length stays empty, but the base is still cut before the
    // opening one.
    if (close > 0)
        result.length = Mid(type, open + 1, close - open - 1);
    result.base = Trim(Left(type, open - 1));
    return result;
}

// Three answers: empty when the definition has no such field, "1" when its key counts up, "-1"
// when it does not.
QString autoincrementMark(const TableDefinition &definition, const QString &field)
{
    const int at = definition.columnIndex(field);
    if (at < 0)
        return {};
    // The word counts only in the field's own key clause: a comment, a default text or a
    // quoted name that says it does not make the key count up.
    for (const QString &clause : CreateTableParser::columnClauses(definition.items[size_t(at)].text)) {
        QStringList words = CreateTableParser::identifiers(clause);
        // A named constraint puts two words ahead of the key: "CONSTRAINT pk PRIMARY KEY
        // AUTOINCREMENT" must lose both before PRIMARY can be tested as the first word.
        if (words.size() >= 2 && StrEq(words.first(), QStringLiteral("CONSTRAINT")))
            words = words.mid(2);
        if (!words.isEmpty() && StrEq(words.first(), QStringLiteral("PRIMARY")) &&
            words.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive))
            return QStringLiteral("1");
    }
    return QStringLiteral("-1");
}

QString visibleName(const QString &name)
{
    // Quotes make an empty name or an outer space visible; inner spaces show anyway. The empty
    // test must come first, as front() and back() need a character. The result is for display and
    // may differ from the real name.
    if (name.isEmpty() || name.front().isSpace() || name.back().isSpace())
        return quoteIdentifier(name);
    return name;
}

QStringList strictTypeNames()
{
    // SQLite accepts only these type names for the columns of a STRICT table.
    return {QStringLiteral("INT"),  QStringLiteral("INTEGER"), QStringLiteral("REAL"),
            QStringLiteral("TEXT"), QStringLiteral("BLOB"),    QStringLiteral("ANY")};
}

QString foreignKeyDescription(const QString &table, const QString &to, const QString &onUpdate, const QString &onDelete)
{
    const QChar cr(13);
    return QStringLiteral("References ") + table + QLatin1Char('.') + to + cr + QStringLiteral("ON UPDATE: ") +
           onUpdate + cr + QStringLiteral("ON DELETE: ") + onDelete;
}

namespace {
// An indexed column as the list shows it: a quoted name by its plain name ("[AlbumId] DESC"
// shows "AlbumId DESC"); an expression as written.
QString shownIndexEntry(const QString &entry)
{
    const CreateTableParser::Span name = CreateTableParser::columnNameSpan(entry);
    if (name.end <= name.begin || !QStringLiteral("[\"`").contains(entry[name.begin]))
        return entry;
    // Only the name's span is replaced, so a COLLATE or DESC after it survives.
    const QStringList unquoted = CreateTableParser::identifiers(entry.mid(name.begin, name.end - name.begin));
    return unquoted.isEmpty() ? entry : entry.left(name.begin) + unquoted.first() + entry.mid(name.end);
}
} // namespace

IndexStatement parseIndexStatement(const QString &sql)
{
    IndexStatement row;
    const int64_t at = InStr(sql, QStringLiteral("INDEX"));
    if (at == 0)
        return row;
    // Finding the word INDEX is enough for a valid row; if the list below cannot be parsed, the
    // row stays valid with empty columns.
    row.valid = true;
    const QString head = Left(sql, at + 5);
    const QString tail = Mid(sql, at + 6);
    // The indexed columns or expressions are the first parenthesised list, whole: a WHERE
    // clause after it is not part of them.
    QString columns;
    if (const std::optional<TableDefinition> list = CreateTableParser::parse(sql)) {
        QStringList entries;
        for (const TableDefinitionItem &item : list->items)
            entries << shownIndexEntry(item.text);
        columns = entries.join(QStringLiteral(", "));
    }
    row.columns = columns;
    row.order = InStr(columns, QStringLiteral("DESC")) > 0 ? QStringLiteral("Desc") : QStringLiteral("Asc");
    // Only the text up to INDEX is searched, so an index or column whose name contains UNIQUE does
    // not count.
    row.unique = InStr(head, QStringLiteral("UNIQUE")) > 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    return row;
}

NotNullDefault notNullDefault(const QString &type)
{
    using platform::FieldTypeTable::NotNullGroup;
    const NotNullGroup group = platform::FieldTypeTable::notNullGroup(type);
    if (group == NotNullGroup::None)
        return {};
    return {true, platform::FieldTypeTable::notNullDefault(group)};
}

// "Name" becomes "NameCopy", then "NameCopy1", then "NameCopy2": the empty tail after the first
// Copy counts as 0. Nothing here checks whether the new name is already taken.
QString duplicateFieldName(const QString &name)
{
    const int64_t at = InStr(name, QStringLiteral("Copy"));
    if (at == 0)
        return name + QStringLiteral("Copy");
    const QString tail = Right(name, Len(name) - (at + 3));
    const auto number = int64_t(std::trunc(Val(tail)));
    return Left(name, at - 1) + QStringLiteral("Copy") + Str(number + 1);
}

QString layoutCreateStatement(const QString &sql)
{
    const QString lineEnd = EndOfLine();
    QString text = sql;
    text.replace(QLatin1Char(','), QLatin1Char(',') + lineEnd);
    const int open = text.indexOf(QLatin1Char('('));
    if (open >= 0)
        text.insert(open + 1, lineEnd);
    // A statement that already breaks after a comma or the first parenthesis now has two line ends
    // there; this brings each pair back to one.
    text.replace(lineEnd + lineEnd, lineEnd);
    return text;
}

} // namespace StructureText
