// Questions about a table's primary key, answered from "pragma table_info": whether the key
// spans several columns, and which columns of a list of column definitions belong to it.
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/text/SqlText.h"
#include "structure/StructurePage.h"

namespace {
// The pragma's rows, or null when the table cannot be read.
platform::RecordSetRef tableInfo(SuperDatabaseClass &db, const QString &table)
{
    platform::RecordSetRef info =
        db.SQLSelect(QStringLiteral("pragma table_info(") + platform::quoteIdentifier(table) + QLatin1Char(')'));
    return info && info->RecordCount() > 0 ? info : nullptr;
}

// The definition's text before any "--" comment, without surrounding blanks.
QString withoutComment(const QString &definition)
{
    const int comment = definition.indexOf(QLatin1String("--"));
    return (comment < 0 ? definition : definition.left(comment)).trimmed();
}
} // namespace

bool StructurePage::schemashowsmultikeys(const QString &table)
{
    platform::RecordSetRef info = tableInfo(*window.mySuperDb, table);
    if (!info)
        return false;
    int keyColumns = 0;
    for (info->MoveFirst(); !info->EOF_(); info->MoveNext())
        if (info->IdxField(6).IntegerValue() > 0 && ++keyColumns == 2)
            return true;
    return false;
}

// Every column whose key position is above 0 counts: SQLite numbers the columns of a
// composite key 1, 2, ..., so a test for "1" alone would never find two.
QString StructurePage::schemagetmultikeystring(const QString &table, std::vector<QString> &definitions)
{
    platform::RecordSetRef info = tableInfo(*window.mySuperDb, table);
    if (!info)
        return {};
    QStringList keys;
    for (info->MoveFirst(); !info->EOF_(); info->MoveNext())
        if (info->IdxField(6).IntegerValue() > 0)
            keys << info->IdxField(2).StringValue();
    if (keys.size() < 2)
        return {};
    QStringList found;
    for (QString &definition : definitions) {
        definition = withoutComment(definition);
        for (const QString &key : keys) {
            if (definition.left(key.size()).compare(key, Qt::CaseInsensitive) == 0) {
                found << key;
                break;
            }
        }
    }
    return found.join(QLatin1Char(','));
}
