#pragma once
// The work of one import of delimited text into one table, on a thread of its own, so that the
// window that started it keeps painting and its counters keep moving. It parses the data and
// inserts each record through one prepared INSERT per shape of record (the mapped fields a
// record actually has), reused with bound values; the caller has opened the transaction that
// holds the whole run. On a server connection or an encrypted file, whose statements cannot be
// prepared here, each record goes through the facade's insertrecord instead.
//
// A field goes in as its column's declared type takes it (ImportColumnKind): into a binary
// column as a BLOB of the file's bytes, into a text column as a text, elsewhere as a text when
// it is text of the file's encoding and as a BLOB of its bytes when it is not (a NUL, bytes of
// no character), so that the program's own export of a table comes back into a table of the
// same declared types with every value's type and bytes.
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
#include "importexport/DelimitedTextReader.h"
#include "importexport/ImportColumnKind.h"
#include "importexport/ImportTextEncoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

class SuperDatabaseClass;
struct sqlite3;
struct sqlite3_stmt;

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

    // Once finished: the data records whose texts held bytes which are no text of the file's
    // encoding (their bytes were stored as they stand; a BLOB's bytes are no text and not
    // counted); the fields stored as BLOBs because they are no text, in columns not declared
    // binary; the reader's parse errors, one "Record # n (line l) Error: ..." line per failed
    // record (n counts data records), and whether the run stopped because the transaction ended
    // (then `stopReason` says where and why).
    int64_t recordsWithStrayBytes = 0;
    int64_t fieldsStoredAsBlobs = 0;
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
    // The lines folded into quoted fields that a stray double quote left open (each line end
    // such a field took is a line of the file that is no record of its own), and one line
    // naming each such record.
    int64_t foldedLineEnds = 0;
    QStringList foldedRecords;
    std::pair<int64_t, int64_t> firstFold{0, 0}; // its data record and line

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
    std::vector<ImportColumnKind> columnKinds(sqlite3 *db) const;
    void bindField(sqlite3_stmt *statement, int index, QByteArrayView value, ImportColumnKind kind, bool notText,
                   bool &strayText);
    void insertThroughFacade(Batch &batch);
    void recordFailure(int64_t recordNumber, qsizetype offset, const QString &message);
    void noteFolds(const std::vector<DelimitedTextReader::Fold> &folds, bool firstLineToo);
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
    // Per mapped pair: what its column takes of a field (read once, on the run's connection).
    std::vector<ImportColumnKind> columnKinds_;
    // Whether the file holds bytes that are no UTF-8, so that each text is looked at.
    bool checkStrayBytes_ = false;
};
