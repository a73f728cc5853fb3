#pragma once
// The pure part of the field editor: turning one row of the Structure page's field grid into
// a column definition, and merging that definition into a table's parsed CREATE TABLE text.
// Names are written by the one identifier-quoting helper; the type and length are checked to
// be what a column type can be, and a default that is not a number, a string literal or one
// of SQLite's default keywords is written as a string literal, so no cell text can add SQL
// (an expression in balanced parentheses is SQL as typed: the statement that carries it must
// still be one statement).
#include "sqltext/CreateTableParser.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The cells of one field grid row that make a column (columns 0, 1, 2, 3, 4, 6 and 7).
struct FieldRowCells {
    QString name;
    QString type;
    QString length;
    QString notnull; // "1" or "0"
    QString defaultvalue;
    QString prim; // "1" or "0"
    QString ainc; // "1" or "0"
};

class FieldRowCheck {
public:
    // A new field (any A_INC text but "0" counts as set) or a changed one (only "1" counts).
    enum class Path { Add, Change };

    // Empty when the Type cell can be a column type; else the message for the user.
    static QString typeProblem(const QString &type);
    // Types that never carry a length on the path (a whole type name of the type table).
    static bool isPlainType(const QString &type, Path path);
    // "(n)" or "(n,m)" from the Length cell, or empty (plain types, no number, zero).
    static QString lengthText(const FieldRowCells &row, Path path);
    // The DEFAULT expression of a Default cell (see the header comment); empty for none.
    static QString defaultExpression(const QString &cell);
    static bool autoincrementSet(const FieldRowCells &row, Path path);
    // True when the add path refuses the row: NOT NULL without a usable default.
    static bool lacksNotNullDefault(const FieldRowCells &row);
    // The column definition. With `gridhasmultikeys` the key goes into a table clause
    // instead, so the definition carries neither PRIMARY KEY nor AUTOINCREMENT.
    static QString definition(const FieldRowCells &row, Path path, bool gridhasmultikeys);

    // The table body with `fielddefinition` (the column `fieldname`) in place of the column
    // `replacedColumn`, or added after the last column when that is empty; the primary key
    // follows `gridKeys` (the grid's key fields in order) where the grid has changed it.
    // Null when `replacedColumn` is not a column of the table.
    static std::optional<QString> bodyWithField(const TableDefinition &table, const QString &replacedColumn,
                                                const QString &fielddefinition, const QString &fieldname,
                                                const QStringList &gridKeys);

    // The table body with the column `column` changed as the grid row `row` says: only the parts
    // the row changes (name, type, Not Null, default, key) are rewritten; every other clause,
    // comment and blank of the definition, and of the table, stays as written. Null when
    // `column` is not a column of the table.
    static std::optional<QString> bodyWithChangedField(const TableDefinition &table, const QString &column,
                                                       const FieldRowCells &row, const QStringList &gridKeys);
    // The column definition `text` changed as `row` says (see bodyWithChangedField).
    // With `keyElsewhere` the key is not the column's own (a table clause holds it).
    static QString changedDefinition(const QString &text, const FieldRowCells &row, bool keyElsewhere);
    // The default of a column definition as written after its DEFAULT word; null when it has none.
    static std::optional<QString> writtenDefault(const QString &columnDefinition);

    // The first of "newfield", "newfield1", "newfield2", ... that no name of `existing` is
    // (ignoring case).
    static QString newFieldName(const QStringList &existing);
};
