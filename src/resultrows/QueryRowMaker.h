#pragma once
// Turns a SELECT's result (the SQL Query page's batch, the Views page's view) into list rows
// beside the thread that reads it, as SQLite reads them: the values go to threads of their own (ValueRowLine), where each becomes its cell
// text (and its NULL mark or kept bytes), packed into one block per row as the result list keeps
// it (ResultRowsModel), while the runner reads the next; the rows are kept in the order read.
// The user-interface thread only hands finished batches to the list, and the first rows show at
// once.
//
// A column's kind (Boolean, numeric, other) comes from its declared type, or for an expression
// from its first value that is not NULL (every row before that one holds NULL there, which
// shows the same whatever the kind). The kind formats the numbers only: a text or a BLOB in a
// numeric column shows as itself, since SQLite keeps a type per value. The settings it formats with are copies taken when the
// batch started.
//
//   task thread:  DeclaredTypes, Columns, Row ... Row ...                  Flush (waits for the line)
//   line threads:                       make, keep in turn -> batch full: hand over ... the rest
//   UI thread:                       TakeRows ...          TakeRows ...     TakeRows (the rest)
//   the rows reach the memory budget (or memory runs out): Full, the rest are counted, not read
#include "grid/GridRow.h"
#include "platform/memory/LoadBudget.h"
#include "platform/sqlite/RowSink.h"
#include "platform/text/TextEncoding.h"
#include "resultrows/ValueRowLine.h"

#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class FieldSchemaClass;
class mysqlFieldClass;

class QueryRowMaker : public platform::RowSink {
public:
    QueryRowMaker(const platform::TextEncoding &encoding, const QString &booleanFormat);
    ~QueryRowMaker() override;

    void DeclaredTypes(const QStringList &types) override;
    void Columns(const QStringList &names) override;
    void Row(std::vector<platform::DatabaseValue> &values) override;
    bool Full() const override { return full_.load(std::memory_order_relaxed); }
    void Skip() override { ++rowsRead_; }
    // Waits until every row read is made and hands over the rows still held back; the task
    // thread calls it when the query is over (it throws what making a row threw).
    void Flush();

    // Any thread: the rows handed over and not yet taken, moved out.
    std::vector<GridRow> TakeRows();
    // Any thread: the list could not take more rows (memory ran out): no more are made or
    // handed over, those not yet taken go.
    void DropTheRest();
    // Any thread: the result's column names once the query has reported them (else empty).
    bool HasColumns() const;
    QStringList ColumnNames() const;
    // Any thread: the column model as known so far; element c + 1 describes list column c.
    std::shared_ptr<FieldSchemaClass> ColumnModel() const;
    int64_t RowsRead() const { return rowsRead_.load(); }
    // Any thread: the rows made into list rows (fewer than read once Full).
    int64_t RowsMade() const { return rowsMade_.load(); }
    // What the threads allocate for this result's rows is counted here (MemoryBudget::CountingTo).
    std::atomic<int64_t> &BudgetAccount() { return budget_.Account(); }

private:
    // What one line thread makes rows with.
    struct Workspace {
        GridRow::Builder builder;
        std::vector<std::pair<int, QByteArray>> kept; // a row's kept bytes
    };

    void learnKind(size_t column, const platform::DatabaseValue &value);
    bool make(std::vector<std::vector<platform::DatabaseValue>> &values, std::vector<GridRow> &made,
              Workspace &workspace);
    void keep(std::vector<GridRow> &made, bool outOfMemory);
    GridRow makeRow(const std::vector<platform::DatabaseValue> &values, Workspace &w);
    bool addPlain(const platform::DatabaseValue &value, const mysqlFieldClass *field, Workspace &w);
    void keepFullReal(const platform::DatabaseValue &value, QByteArrayView shown, int column, Workspace &w);
    void addFormatted(const platform::DatabaseValue &value, const mysqlFieldClass *field, int column, Workspace &w);
    void handOver();

    const platform::TextEncoding encoding_;
    const QString booleanFormat_;
    const bool utf8_; // the display encoding reads bytes as UTF-8
    const QByteArray trueText_;
    const QByteArray falseText_;
    mutable std::mutex mutex_;
    QStringList names_;
    QStringList declared_;
    bool columnsKnown_ = false;
    std::vector<std::unique_ptr<mysqlFieldClass>> fields_;
    std::vector<bool> kindKnown_;
    std::vector<std::unique_ptr<Workspace>> workspaces_; // one per line thread
    std::vector<GridRow> building_;                      // the line's threads in turn (the task thread after Flush)
    std::vector<GridRow> ready_;                         // under mutex_
    bool dropped_ = false;                               // under mutex_
    std::atomic<int64_t> rowsRead_{0};
    std::atomic<int64_t> rowsMade_{0};
    // Taken when the batch starts (the list emptied before); reached, the maker is full.
    platform::LoadBudget budget_{false};
    std::atomic<bool> full_{false};
    ValueRowLine line_; // last: its thread ends before the members it makes rows with go
};
