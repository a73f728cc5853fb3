#pragma once
// The runtime's database class: the operations every connection offers, whether a local
// SQLite file (SQLiteDatabase) or a cubeSQL server (CubeSQLServer). Each operation records its
// outcome, read right after it through ErrorCode (0 after success) and ErrorMessage.
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {

class DatabaseRecord;
class RowSink;

class Database {
public:
    virtual ~Database() = default;

    virtual bool Connect() = 0;
    virtual void Close() = 0;
    virtual void SQLExecute(const QString &statement) = 0;
    // Null when the query failed (ErrorCode tells why).
    virtual RecordSetRef SQLSelect(const QString &query) = 0;
    // The same query with its rows handed to `sink` as they are read; the record set returned
    // names the columns and holds no rows. Here the rows are read whole first and then handed
    // over one by one; a local file streams them.
    virtual RecordSetRef SQLSelectEach(const QString &query, RowSink &sink);
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // `table` and the record's column names are used exactly as the schema spells them.
    virtual void InsertRecord(const QString &table, const DatabaseRecord &record) = 0;
    // One row per table: field 1 is the table's name.
    virtual RecordSetRef TableSchema() = 0;
    // One row per column of `table`: field 1 the name, field 2 the type code (FieldTypes.h),
    // field 3 whether the column belongs to the primary key (Boolean); a database may add
    // further fields after these.
    virtual RecordSetRef FieldSchema(const QString &table) = 0;
    virtual int64_t LastRowID() = 0;
    virtual QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString &name) { databaseName_ = name; }

    int64_t ErrorCode() const { return errorCode_; }
    QString ErrorMessage() const { return errorMessage_; }
    bool Error() const { return errorCode_ != 0; }

protected:
    void setError(int64_t code, const QString &message)
    {
        errorCode_ = code;
        errorMessage_ = message;
    }
    void clearError() { setError(0, QString()); }

private:
    QString databaseName_;
    int64_t errorCode_ = 0;
    QString errorMessage_;
};

} // namespace platform
