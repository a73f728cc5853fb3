#pragma once
// The new definition of a foreign-key table: its stored CREATE TABLE text with one column
// given a named REFERENCES constraint. The text is taken apart by the shared CREATE TABLE
// tokenizer and the column is found by its name, so types such as DECIMAL(10,2), quoted
// names, comments and the column's other constraints all come back as they were written.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// A reference as the foreign-key tool writes it, found in a stored definition.
struct ToolReference {
    QString column;       // the column that carries it, as the definition names it
    QString primaryTable; // the table it refers to
};

struct ForeignKeyClause {
    QString constraintName;
    QString primaryTable;
    QString primaryField;
    bool cascade = false; // ON DELETE CASCADE
};

class ForeignKeyDefinition {
public:
    // The table body ("(" definitions ")" and any table options) with `column` carrying the
    // clause; empty when the text is no readable CREATE TABLE or has no such column.
    static QString withReference(const QString &createTable, const QString &column, const ForeignKeyClause &clause);
    // The reference `column` has already, as written: its own REFERENCES clause or a table-level
    // FOREIGN KEY that lists it; empty when it has none. A second reference would stack on it.
    static QString existingReference(const QString &createTable, const QString &column);
    // The references in the form clauseText writes, each at the end of its column's definition.
    static std::vector<ToolReference> toolReferences(const QString &createTable);
    // The table body with the tool's reference taken off each of `columns` again, every other
    // byte as stored; empty when one of them carries none.
    static QString withoutToolReferences(const QString &createTable, const QStringList &columns);
    // The clause as it is appended to the column's definition.
    static QString clauseText(const ForeignKeyClause &clause);
};
