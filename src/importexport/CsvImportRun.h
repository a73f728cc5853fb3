#pragma once
// The work of one import of delimited text into one table, on a thread of its own, so that the
// window that started it keeps painting and its counters keep moving. It parses the data and
// inserts each record through one prepared INSERT per shape of record (the mapped fields a
// record actually has), reused with bound values; the caller has opened the transaction that
// holds the whole run. On a server connection or an encrypted file, whose statements cannot be
// prepared here, each record goes through the facade's insertrecord instead.
//
// A field holding a BLOB's bytes (ImportTextEncoding::isBlobField) goes into a column of BLOB
// affinity as a BLOB, as the program's own export wrote it; every other field as a text of its
// bytes.
//
// Every statement's outcome is checked. A failed record is counted and logged; a failure after
// which the database no longer has the run's transaction (SQLite rolls the whole transaction
// back on a full disk or an I/O error) stops the run, on every kind of connection: the records
// after it would otherwise be committed one by one outside any transaction. A lock that another
// program holds past the wait stops it as well, and the run's records are rolled back.
//
//   built --start--> running (counters move) --data parsed / stopped--> finished
//
// The counters may be read from any thread while it runs; the rest only once finished().
#include "importexport/ImportTextEncoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class SuperDatabaseClass;
struct sqlite3;

class CsvImportRun {
public:
    // One mapped pair: the record's field `field` (from 1) goes into the column `column`
    // (a quoted identifier).
    struct Pair {
        int64_t field;
        QString column;
    };

    CsvImportRun(std::shared_ptr<SuperDatabaseClass> db, QString table, std::vector<Pair> pairs);
    ~CsvImportRun();
    CsvImportRun(const CsvImportRun &) = delete;
    CsvImportRun &operator=(const CsvImportRun &) = delete;

    // Ends the caller's transaction on the run's thread once the records are in (`keep` false
    // after a fault: roll back what the run did); returns why the end failed, or "".
    using TransactionEnd = std::function<QString(bool keep)>;

    // Starts reading and parsing the file at `path` in `encoding`, the reading the wizard made
    // of all of it (fields end at `separator`; `escape` is empty or one byte). The first record
    // is left out unless `firstLineToo`. Unless the database ended the transaction itself,
    // `endTransaction` runs after the last record; then the table is counted again. A file that
    // cannot be read is a fault: nothing is inserted.
    void start(const QString &path, ImportTextEncoding::Reading encoding, char separator, QByteArray escape,
               bool firstLineToo, TransactionEnd endTransaction);
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // The user's Cancel, from any thread: the run stops at the next record and what it did is
    // rolled back, so the table is as it was.
    void cancel()
    {
        cancelled = true;
        stop_ = true;
    }
    std::atomic<bool> cancelled{false};
    // Waits for the thread to end.
    void join();

    std::atomic<int64_t> succeeded{0};
    std::atomic<int64_t> failed{0};
    // The data records that reached the table's insert, inserted or refused: a stopped run
    // reads none after the record it stopped at.
    std::atomic<int64_t> recordsRead{0};

    // Once finished: the data records whose texts held bytes which are not UTF-8 in a file read
    // as UTF-8 (their bytes were stored as they stand; a BLOB's bytes are no text and not counted); the reader's parse errors, one "Record # n (line l) Error: ..." line per failed record (n
    // counts data records), and whether the run stopped because the transaction ended (then `stopReason`
    // says where and why).
    int64_t recordsWithStrayBytes = 0;
    // Whether those bytes went in as they stand: the facade of a server or an encrypted file
    // takes texts, in which each becomes a replacement character.
    bool strayBytesKept() const { return preparedPath_; }
    QStringList parseErrors;
    QStringList recordErrors;
    // The data records with more or fewer fields than the file's first line, and one line
    // naming each of them.
    int64_t longerRecords = 0;
    int64_t shorterRecords = 0;
    qsizetype firstLineFields = 0;
    QStringList raggedRecords;
    // The one cause every failed record failed for, or "" when there were several.
    QString sharedCause;
    bool transactionEnded = false;
    // Whether the run stopped at a lock that another program held past the wait (its
    // transaction is then rolled back).
    bool abandoned = false;
    // Where and why the run stopped in either way ("" when it did not).
    QString stopReason;
    int64_t stopRecord = 0;
    // An unexpected fault inside the run (its text); the run then stopped where it was.
    QString fault;
    // False when the data file could not be read (nothing was inserted).
    bool fileRead = true;
    // Why ending the transaction failed (nothing of the run was then kept), or "".
    QString endFailure;
    // The table's rows before the run and after its transaction ended; -1 when not counted.
    int64_t rowsBefore = -1;
    int64_t rowsAfter = -1;

private:
    struct Batch;
    struct BatchQueue;
    void run(const QByteArray &data, char separator, const QByteArray &escape, bool firstLineToo,
             ImportTextEncoding::Reading encoding);
    void flush(Batch &batch);
    void insertPrepared(Batch &batch);
    std::vector<bool> blobColumns(sqlite3 *db) const;
    void insertThroughFacade(Batch &batch);
    void recordFailure(int64_t recordNumber, qsizetype offset, const QString &message);
    // Counts and names a data record whose field count differs from the first line's.
    void noteRagged(int64_t recordNumber, qsizetype offset, qsizetype fieldCount);
    // The line on which the record at `offset` of the text being read begins; offsets asked
    // for only grow (each thread keeps its own counter).
    struct LineCounter {
        qsizetype at = 0;
        int64_t line = 1;
        int64_t lineOf(QByteArrayView text, qsizetype offset);
    };
    QByteArrayView text_;
    LineCounter failureLines_;
    LineCounter raggedLines_;
    bool mixedCauses_ = false;
    // Whether the failure of a record (its SQLite code) stops the run: the database ended the
    // transaction, or another program's lock outlasted the wait. Nothing of the run is kept.
    bool stopsTheRun(int64_t code, bool transactionGone);
    void stopAt(int64_t recordNumber, int64_t code, const QString &message);
    // The cause of a stop in the user's words.
    static QString cause(int64_t code, const QString &message);
    int64_t countRows();
    // The mapped pairs present in a record of `fieldCount` fields (a prefix of pairs_).
    size_t presentPairs(qsizetype fieldCount) const;

    std::shared_ptr<SuperDatabaseClass> db_;
    QString table_;       // as the schema spells it (the database layer's record inserts)
    QString quotedTable_; // for statement texts
    std::vector<Pair> pairs_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> stop_{false};
    bool preparedPath_ = true;
    // Per mapped pair: its column has BLOB affinity (read once, on the run's connection).
    std::vector<bool> blobColumns_;
};
