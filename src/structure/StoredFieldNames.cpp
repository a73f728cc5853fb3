/*
 * Pairs each column name as SQLite stores it with the trimmed text the grid shows, so a grid row
 * or a dragged order can be turned back into exact names. The lookups answer from the list that
 * read() filled and run no query, so a later change to the table shows only after another read().
 * The CREATE TABLE text is queried separately and uses none of that list.
 */
#include "structure/StoredFieldNames.h"

#include "core/SuperDatabaseClass.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/text/Text.h"
#include "sqltext/ColumnListPragma.h"
#include "structure/StructureText.h"

StoredFieldNames StoredFieldNames::read(SuperDatabaseClass &db, const QString &table)
{
    StoredFieldNames names;
    const platform::RecordSetRef rs =
        ColumnListPragma::read([&db](const QString &pragma) { return db.SQLSelect(pragma); }, table);
    // A failed read gives an empty list, so at() then returns null for every row.
    if (!rs)
        return names;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (ColumnListPragma::hiddenKind(*rs) != 1) {
            const platform::DatabaseField name = rs->IdxField(2);
            // The grid shows the name trimmed, as its loading does.
            names.fields_.push_back({platform::storedText(name.NativeValue()), platform::Trim(name.StringValue())});
        }
    return names;
}

std::optional<QString> StoredFieldNames::at(int64_t row, const QString &shown) const
{
    if (row < 0 || row >= int64_t(fields_.size()) || fields_[size_t(row)].shown != shown)
        return std::nullopt;
    return fields_[size_t(row)].stored;
}

std::optional<QStringList> StoredFieldNames::inShownOrder(const QStringList &order, int64_t moved) const
{
    if (order.size() != qsizetype(fields_.size()))
        return std::nullopt;
    std::vector<bool> taken(fields_.size(), false);
    QStringList names;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // The first field not yet placed that shows this way; the moved row must show uniquely.
        int match = -1, alike = 0;
        // The scan continues past the match because alike must count every field showing this
        // text, placed ones included: with x shown twice, moving either x gives null, while moving
        // another row keeps both in stored order.
        for (size_t f = 0; f < fields_.size(); ++f)
            if (fields_[f].shown == order[i]) {
                ++alike;
                if (match < 0 && !taken[f])
                    match = int(f);
            }
        // With equal sizes and each field taken once, passing this for every entry proves the
        // order is a full permutation.
        if (match < 0 || (alike > 1 && i == moved))
            return std::nullopt;
        taken[size_t(match)] = true;
        names << fields_[size_t(match)].stored;
    }
    return names;
}

std::optional<QString> StoredFieldNames::createText(SuperDatabaseClass &db, const QString &table)
{
    const platform::RecordSetRef rs = db.SQLSelect(StructureText::createStatementQuery(table));
    if (!rs || rs->EOF_())
        return std::nullopt;
    rs->MoveFirst();
    return platform::storedText(rs->IdxField(1).NativeValue());
}
