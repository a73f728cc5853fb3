#pragma once
// The column model behind one grid or result list: the database and table it shows and one
// mysqlFieldClass per column.
//
// idxfield keeps a placeholder at index 0 that never describes a column; the columns stand at
// indexes 1 to Ubound(), in the order of the grid's columns.
#include "core/mysqlFieldClass.h"
#include "platform/system/Array.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class SQLiteDatabaseClass;

class FieldSchemaClass {
public:
    // The local database's name and object the schema was read from; empty / none for a
    // server window and for result lists.
    QString databasename;
    std::shared_ptr<SQLiteDatabaseClass> database;
    // The table a content grid shows; empty for result lists and design-time grids.
    QString table;
    platform::Array<std::shared_ptr<mysqlFieldClass>> idxfield{nullptr};
    // The number of columns once the content column model has appended them all; 0 elsewhere.
    int64_t fieldcount = 0;
};
