#pragma once
// The sums of a Total row on every page, taken from the stored values the list holds (no
// query), so that they cover exactly the rows it shows, as SQLite's sum() and total() add the
// same values: integers (and texts that are integers, "007") exactly, also beyond 64 bits; once
// any other value takes part (a REAL, a text that is a REAL, a text or BLOB counted as the
// number it begins with, "7 kg" as 7.0), the sum is total()'s double, added in row order, and
// shows as every REAL shows. NULL counts as nothing.
#include "platform/sqlite/DatabaseValue.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <cstdint>

class GridRow;

namespace ColumnSums {

class Total {
public:
    void addInteger(int64_t value);
    void addReal(double value);
    // A text's bytes, read as SQLite reads a text as a number.
    void addText(QByteArrayView bytes);
    void addBlob(QByteArrayView bytes);
    void add(const platform::DatabaseValue &value);
    // A cell of a grid's or result list's row, in its own type.
    void add(const GridRow &row, int64_t column);
    // An integer sum's digits, or the REAL text of total()'s double; "0" when nothing counted;
    // nothing where SQLite's sum is NULL (Inf and -Inf met).
    QString text() const;

private:
    __int128 integers_ = 0;
    double total_ = 0;
    bool approximate_ = false;
};

} // namespace ColumnSums
