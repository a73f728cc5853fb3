#pragma once
// One statement the program generates with its values apart from its text: `sql` holds a `?`
// (or `?NNN`) where each value goes, `values` the values in parameter order. The window's
// facade binds them on a local file, so no value is ever read as SQL. The plain cubeSQL
// protocol cannot bind; for it, and wherever a statement is shown to the user, withLiterals
// writes each value as a literal (text single-quoted with quotes doubled, NULL as NULL).
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

class BoundStatement {
public:
    QString sql;
    std::vector<platform::DatabaseValue> values;

    bool isEmpty() const { return sql.isEmpty(); }
    // The text with every parameter replaced by its value's literal. Parameters inside quotes,
    // brackets and comments are left alone; a parameter without a value is NULL, as SQLite
    // leaves it. Nothing when a value has no parameter to go to.
    std::optional<QString> withLiterals() const;

    // The error SQLite gives for a value without a parameter.
    static constexpr int64_t rangeErrorCode = 25; // SQLITE_RANGE
    static QString rangeErrorMessage() { return QStringLiteral("column index out of range"); }
};
