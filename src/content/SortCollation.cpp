/*
 * Finds the collation a table's column is declared with. The window overload hands its open
 * database to the database overload, which reads the table's stored statement from sqlite_master
 * and passes the text to inDefinition to pick out the name. A step that finds nothing ends the
 * lookup with an empty string, so callers have a single case to handle.
 */
#include "content/SortCollation.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/text/SqlText.h"
#include "sqltext/CreateTableParser.h"

#include <QtCore/QStringList>

namespace SortCollation {

QString inDefinition(const QString &createTable, const QString &column)
{
    const std::optional<TableDefinition> definition = CreateTableParser::parse(createTable);
    if (!definition)
        return {};
    const int index = definition->columnIndex(column);
    if (index < 0)
        return {};
    for (const QString &clause : CreateTableParser::columnClauses(definition->items[size_t(index)].text)) {
        const QStringList words = CreateTableParser::identifiers(clause);
        // The size test guards words[1]: a clause of a single word is passed over. The collation
        // name is returned as the statement spells it.
        if (words.size() >= 2 && words[0].compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0)
            return words[1];
    }
    return {};
}

QString of(MainWindowBase &window, const QString &table, const QString &column)
{
    if (!window.mySuperDb)
        return {};
    return of(*window.mySuperDb, table, column);
}

QString of(SuperDatabaseClass &db, const QString &table, const QString &column)
{
    if (table.isEmpty())
        return {};
    const platform::RecordSetRef rs =
        db.SQLSelect(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ") +
                     platform::quoteLiteral(table));
    if (!rs || rs->BOF() || rs->EOF_())
        return {};
    return inDefinition(rs->IdxField(1).StringValue(), column);
}

} // namespace SortCollation
