#pragma once
// What SQLite changed while one write ran, as its pre-update hook told it row by row: per table
// of the main file the rows inserted, updated and deleted (a trigger's and every foreign-key
// action's included), and of the shown table the row ids, up to a bound, so that a write over
// millions of rows costs a counter per row. Filled on the thread that runs the write.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <vector>

class WriteRecord {
public:
    struct Counts {
        int64_t inserted = 0;
        int64_t updated = 0;
        int64_t deleted = 0;
        int64_t total() const { return inserted + updated + deleted; }
        // The rows updated, each once (a trigger stamping a row SQLite just updated updates it
        // again); the count of updates once more rows were updated than are kept.
        int64_t rowsUpdated() const;
        std::vector<int64_t> updatedIds; // up to the record's bound
        bool idsOverflowed = false;
    };
    // `shownTable`: the table whose row ids are kept, as SQLite names it; `bound`: how many.
    explicit WriteRecord(QByteArray shownTable = {}, size_t bound = 1000);

    // One row SQLite is about to change (the hook's arguments): `op` is SQLITE_INSERT,
    // SQLITE_UPDATE or SQLITE_DELETE; `rowid` the row's id after the change.
    void note(int op, const char *database, const char *table, int64_t rowid);
    void clear();

    const std::map<QByteArray, Counts> &tables() const { return counts; }
    // The counts of `table` (none when SQLite changed none of its rows); names compare as
    // SQLite compares them, ASCII letters without case.
    Counts of(const QByteArray &table) const;
    // The tables with changed rows, the shown one first.
    QStringList changedTables() const;
    // The shown table's changed row ids in the order SQLite changed them, and whether that is
    // all of them.
    const std::vector<int64_t> &shownRowids() const { return rowids; }
    bool shownRowidsComplete() const { return !overflowed; }
    // The rows SQLite changed or deleted besides the door's own `ownRows` rows of the shown
    // table (its first ones), in the user's words: "2 rows of address change with it; 5 rows
    // of tree are deleted with it". Rows a trigger adds (a log) and a full-text index's own
    // tables are not told; nor are the shown table's deleted rows unless `ownDeletes` (a
    // REPLACE's are told by their own words). Empty when there are none.
    QString otherRowsWords(int64_t ownRows, bool ownDeletes) const;
    // The same words for a door that itself updated rows of several tables: `ownUpdated` says
    // how many rows of each (by name) were its own.
    QString otherRowsWords(const std::map<QByteArray, int64_t> &ownUpdated) const;
    // A table SQLite lists as a shadow table (a full-text or R*Tree index's own storage).
    void markShadow(const QByteArray &table) { shadows.push_back(table); }
    bool isShadow(const QByteArray &table) const;

    // Read after the step: the rows the statement itself changed (sqlite3_changes), and whether
    // SQLite ended the transaction the write ran in (ON CONFLICT ROLLBACK).
    int64_t changes = 0;
    bool transactionEnded = false;

private:
    Counts &countsOf(const char *table);
    bool isShown(const char *table) const;

    QByteArray shown;
    size_t bound;
    std::map<QByteArray, Counts> counts;
    std::vector<int64_t> rowids;
    std::vector<QByteArray> shadows;
    bool overflowed = false;
    // The last table the hook named: SQLite passes the same name pointer for a run of rows.
    const char *lastName = nullptr;
    Counts *lastCounts = nullptr;
    bool lastShown = false;
};
