/*
 * Reads a table's columns, row identity and write rule through a query callback, and rebuilds a
 * grid's column model from them. The work has two halves: read runs the statements and collects a
 * Reads value without touching a grid, and build applies such a value without running a statement.
 * One build overload does both in turn. The model is two lists kept in step, the schema's idxfield
 * counted from 1 and the grid's column counted from 0, so each column is appended to both.
 * Headings, types and key lists go back to the caller in the Result.
 */
#include "content/ContentColumnModel.h"

#include "content/ColumnTypes.h"
#include "sqltext/CreateTableParser.h"
#include "contentrows/ContentColumns.h"
#include "contentrows/ContentQuery.h"
#include "contentrows/ContentWriteRule.h"
#include "core/FieldSchemaClass.h"
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/sqlite/FieldTypes.h"
#include "platform/text/SqlText.h"
#include "platform/cubesql/CubeSQLExpectedColumns.h"
#include "prefs/Prefsmodule.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <optional>

#include <vector>

namespace {

using TableColumn = ContentColumnModel::Column;

std::vector<TableColumn> readTableInfo(platform::RecordSet &rs)
{
    // Fields are counted from 1, so the name is field 2. Field 6 is the column's place within the
    // primary key, 0 for a column outside it. The loop leaves the record set at its end.
    std::vector<TableColumn> columns;
    for (; !rs.EOF_(); rs.MoveNext()) {
        TableColumn column;
        column.name = rs.IdxField(2).StringValue();
        column.declaredType = rs.IdxField(3).StringValue();
        column.notNull = rs.IdxField(4).IntegerValue() != 0;
        column.defaultValue = rs.IdxField(5).StringValue();
        column.keyPosition = rs.IdxField(6).IntegerValue();
        column.generated = ContentColumns::isGenerated(rs);
        columns.push_back(column);
    }
    return columns;
}

// The table's CREATE text as the schema keeps it; nothing when it cannot be read.
std::optional<QString> storedDefinition(const QString &table, const ContentColumnModel::Query &query)
{
    const platform::cubesql::CubeSQLExpectedColumns expected(QStringList{QStringLiteral("sql")});
    const platform::RecordSetRef rs =
        query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ") +
              platform::quoteLiteral(table));
    // A view or an unknown table gives no row and ends here as well. Returning nothing keeps this
    // apart from an empty text, which definitionNeedsRowid would answer with true.
    if (!rs || rs->BOF() || rs->EOF_())
        return std::nullopt;
    return rs->IdxField(1).StringValue();
}

// Whether the grid leads with a row-id column, and the table's write rule.
void readStoredDefinition(ContentColumnModel::Reads &result, const QString &table,
                          const ContentColumnModel::Query &query, bool previousNeedRowid, bool generatedColumns)
{
    const std::optional<QString> definition = storedDefinition(table, query);
    // When the definition can't be read, the earlier row-id answer is kept and the write rule is a
    // default one.
    result.weneedtherowid = definition ? ContentColumnModel::definitionNeedsRowid(*definition) : previousNeedRowid;
    result.writeRule = definition ? ContentWriteRule::of(table, *definition, query, generatedColumns)
                                  : ContentWriteRule{};
}

RowIdentity::Identity findIdentity(const std::vector<TableColumn> &columns, const QString &sqlTable,
                                   const ContentColumnModel::Query &query)
{
    QStringList names;
    std::vector<std::pair<int64_t, RowIdentity::KeyColumn>> keys;
    for (const TableColumn &column : columns) {
        names << column.name;
        if (column.keyPosition > 0)
            keys.push_back({column.keyPosition, {column.name, column.declaredType, column.notNull}});
    }
    // Key columns are put in key order, not table order: for PRIMARY KEY (b, a) on a table with
    // columns a, b the list becomes b, a.
    std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<RowIdentity::KeyColumn> keyColumns;
    for (const auto &key : keys)
        keyColumns.push_back(key.second);
    const QStringList free = RowIdentity::freeAliases(names);
    QString reachable;
    // Three cases reach choose: a free alias that the probe could read, a free alias whose probe
    // failed (noRowid), and no free alias at all, where reachable is empty and noRowid stays false
    // because nothing was probed.
    bool noRowid = false;
    if (!free.isEmpty()) {
        if (query(RowIdentity::probeStatement(free.front(), sqlTable)))
            reachable = free.front();
        else
            noRowid = true;
    }
    return RowIdentity::choose(reachable, keyColumns, noRowid);
}

QSet<QString> hiddenNames(const listboxcanvasClass &grid)
{
    // Names are kept rather than positions, in lower case, so that a hidden column is found again
    // after the table's columns have changed places. Without limitingfields the set is empty and a
    // rebuild shows every column.
    QSet<QString> hidden;
    if (!grid.limitingfields || !grid.myfieldschema)
        return hidden;
    for (int64_t i = 1; i <= grid.myfieldschema->idxfield.Ubound(); ++i)
        if (const auto &field = grid.myfieldschema->idxfield[i]; field && field->hide)
            hidden.insert(field->name.toLower());
    return hidden;
}

void appendRowidColumn(listboxcanvasClass &grid, const QString &alias)
{
    auto field = std::make_shared<mysqlFieldClass>();
    field->name = alias;
    field->type = QStringLiteral("integer");
    field->isnumeric = true;
    field->isprimary = true;
    auto descriptor = std::make_shared<ColumnClass>();
    descriptor->type = QStringLiteral("integer");
    descriptor->isnumeric = true;
    descriptor->isautoincrement = true;
    descriptor->isprimarykey = true;
    // Both lists grow together; appending to one alone would pair every later descriptor with the
    // wrong schema entry.
    grid.myfieldschema->idxfield.Append(field);
    grid.column.Append(descriptor);
}

void appendTableColumn(listboxcanvasClass &grid, const TableColumn &column, bool multiKey)
{
    auto field = std::make_shared<mysqlFieldClass>();
    auto descriptor = std::make_shared<ColumnClass>();
    field->name = column.name;
    // "decimal(10,2)" gives type decimal and length 10 in both objects; for "text" the length is 0
    // and neither length is set.
    const ColumnTypes::TypeWord type = ColumnTypes::parse(column.declaredType);
    if (type.length != 0) {
        field->length = QString::number(type.length);
        descriptor->length = type.length;
    }
    field->type = descriptor->type = type.word;
    if (ColumnTypes::isNumeric(type.word)) {
        field->isnumeric = descriptor->isnumeric = true;
        if (platform::FieldTypes::alignsRight(type.word, column.name))
            field->alignment = descriptor->alignment = 3;
    } else if (type.word.compare(QLatin1String("BOOLEAN"), Qt::CaseInsensitive) == 0) {
        descriptor->vlist = ColumnTypes::booleanValues(Prefsmodule::BooleanFieldFormat);
    }
    if (column.keyPosition > 0) {
        // Only a sole key column declared as exactly "integer", in any letter case, counts as
        // auto-increment, as in SQLite, where such a column stands for the row id. An "int" key or
        // a part of a joint key is marked as key only.
        if (type.word.compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0 && !multiKey) {
            descriptor->isautoincrement = true;
            field->extra = QStringLiteral("auto_increment");
        }
        field->isprimary = descriptor->isprimarykey = true;
    }
    field->defaultvalue = column.defaultValue;
    // Set before build hands out the table-wide refusal, which fills only empty reasons, so a
    // generated column keeps its own message.
    if (column.generated)
        descriptor->readonlyreason = ContentColumns::generatedRefusal(column.name);
    grid.myfieldschema->idxfield.Append(field);
    grid.column.Append(descriptor);
}

void appendKey(ContentColumnModel::Result &result, const QString &name, int64_t column)
{
    // Names and column numbers form two comma lists with matching places: keys a in column 0 and c
    // in column 2 give "a,c" and "0,2". The separator is worked out before either text grows, so
    // both get the same one.
    const QString separator = result.contentprimkeyname.isEmpty() ? QString() : QStringLiteral(",");
    result.contentprimkeyname += separator + name;
    result.contentprimcolumn += separator + QString::number(column);
}

} // namespace

bool ContentColumnModel::definitionNeedsRowid(const QString &createSql)
{
    QString text = createSql;
    // Searches only after the first "(", so a table called integers doesn't count by its name. "(a
    // text, b int)" needs the row id; "(n integer)" doesn't, even though n is no key. A text
    // without "(" is searched whole.
    if (const qsizetype open = text.indexOf(QLatin1Char('(')); open >= 0)
        text = text.mid(open + 1);
    return !text.contains(QLatin1String("Integer"), Qt::CaseInsensitive) &&
           !text.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive);
}

void ContentColumnModel::clearColumns(listboxcanvasClass &grid)
{
    // Empties everything left from the previous table, rows included. The schema isn't touched:
    // build has by then put in a new one holding just the database and table.
    grid.columncount = 0;
    grid.column.Clear();
    grid.heading = platform::Array<QString>();
    grid.columnwidths.clear();
    grid.deleteallrows();
}

ContentColumnModel::Reads ContentColumnModel::read(const QString &table, const Query &query, bool previousNeedRowid)
{
    Reads reads;
    const platform::RecordSetRef info = ContentColumns::read(table, query);
    // No record set means the statement failed; a record set without rows means the table has no
    // columns to show. The definition is still read, so the row-id answer and write rule are
    // filled in, while the identity stays at its default.
    if (!info || info->BOF() || info->EOF_()) {
        reads.outcome = info ? Outcome::NoColumns : Outcome::QueryFailed;
        readStoredDefinition(reads, table, query, previousNeedRowid, false);
        return reads;
    }
    reads.columns = readTableInfo(*info);
    reads.identity = findIdentity(reads.columns, ContentQuery::tableName(table), query);
    // Read after the row-id probe, so the window's last statement is one that succeeded (a
    // probe that fails for a table without row id is no fault to report to anybody).
    readStoredDefinition(
        reads, table, query, previousNeedRowid,
        std::any_of(reads.columns.begin(), reads.columns.end(), [](const TableColumn &col) { return col.generated; }));
    // A row-id column shows the row id itself; a table without one shows none.
    reads.weneedtherowid = reads.weneedtherowid && !reads.identity.alias.isEmpty();
    reads.outcome = Outcome::Built;
    return reads;
}

ContentColumnModel::Result ContentColumnModel::build(listboxcanvasClass &grid, const QString &table, const Query &query,
                                                     const std::shared_ptr<SQLiteDatabaseClass> &database,
                                                     bool previousNeedRowid)
{
    return build(grid, table, read(table, query, previousNeedRowid), database);
}

ContentColumnModel::Result ContentColumnModel::build(listboxcanvasClass &grid, const QString &table, const Reads &reads,
                                                     const std::shared_ptr<SQLiteDatabaseClass> &database)
{
    Result result;
    result.weneedtherowid = reads.weneedtherowid;
    result.writeRule = reads.writeRule;
    result.identity = reads.identity;
    // Has to be taken before the next line replaces the schema, which holds the old hide flags.
    const QSet<QString> hidden = hiddenNames(grid);
    grid.myfieldschema = std::make_shared<FieldSchemaClass>();
    if (database) {
        grid.myfieldschema->database = database;
        grid.myfieldschema->databasename = database->DatabaseName();
    }
    grid.myfieldschema->table = table;
    grid.column.Clear();
    // Leaves before the row-id column is considered, since on this path weneedtherowid may be true
    // without an alias to show.
    if (reads.outcome != Outcome::Built) {
        result.outcome = reads.outcome;
        clearColumns(grid);
        return result;
    }
    // No column is drawn while the descriptors are being rebuilt.
    grid.columncount = 0;
    grid.deleteallrows();
    const std::vector<TableColumn> &columns = reads.columns;
    // c is the grid column being filled, counted from 0 with the row-id column included. For
    // columns a and b behind a row-id column, the row id is 0, a is 1 and b is 2, and the key list
    // holds "0".
    int64_t c = 0;
    if (result.weneedtherowid) {
        appendRowidColumn(grid, result.identity.alias);
        appendKey(result, result.identity.alias, c++);
        result.headings << result.identity.alias;
        result.types << QStringLiteral("integer");
    }
    // Counted before the loop, because the first key column must already know whether others
    // follow.
    const int64_t keyCount =
        std::count_if(columns.begin(), columns.end(), [](const TableColumn &col) { return col.keyPosition > 0; });
    for (const TableColumn &column : columns) {
        appendTableColumn(grid, column, keyCount > 1);
        if (column.keyPosition > 0)
            appendKey(result, column.name, c);
        result.headings << column.name;
        // Index c is the descriptor just appended: the list was cleared above and c rises once per
        // append.
        result.types << grid.column[c]->type;
        ++c;
    }
    // A refusal for the whole table reaches every column without a reason of its own, the row-id
    // column included; an empty refusal changes nothing.
    for (const auto &descriptor : grid.column)
        if (descriptor && descriptor->readonlyreason.isEmpty())
            descriptor->readonlyreason = result.writeRule.refusal;
    // Puts the hide flags back by name: a column hidden as "Price" stays hidden when it now reads
    // "price", and a new column starts out shown.
    for (int64_t i = 1; i <= grid.myfieldschema->idxfield.Ubound(); ++i)
        grid.myfieldschema->idxfield[i]->hide = hidden.contains(grid.myfieldschema->idxfield[i]->name.toLower());
    grid.myfieldschema->fieldcount = grid.myfieldschema->idxfield.Ubound();
    // Set from 0 to the full count only now, when each column has its descriptor, schema entry and
    // hide flag.
    grid.columncount = c;
    for (int64_t k = 0; k < c; ++k)
        grid.columntype[k] = 1;
    result.outcome = Outcome::Built;
    return result;
}
