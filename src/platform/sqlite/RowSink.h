#pragma once
// Receives a query's rows one at a time as they are read, so that a large result is never held
// whole beside what the receiver makes of it. Columns comes once, before the first row; Row
// once per row, on the thread that runs the query. Row may move the values out.
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QStringList>

#include <vector>

namespace platform {

class RowSink {
public:
    virtual ~RowSink() = default;
    // The columns' declared types ("" for an expression), once before Columns where the
    // database reports them.
    virtual void DeclaredTypes(const QStringList &) {}
    virtual void Columns(const QStringList &names) = 0;
    virtual void Row(std::vector<DatabaseValue> &values) = 0;
    // True once the receiver keeps no more rows (its memory budget is spent): the rest of the
    // result is stepped through and counted by Skip, its values never read.
    virtual bool Full() const { return false; }
    virtual void Skip() {}
};

} // namespace platform
