#pragma once
// The work of one table export to delimited text, on a thread of its own, so that the progress
// sheet keeps painting while a large table is written. It counts the table, then steps one
// SELECT over the rows in batches (each batch under the facade's lock, so other callers wait
// at most one batch) and writes each value's bytes as DelimitedTextWriter would write its
// text, into a temporary file that replaces the target only when everything was written.
//
//   built --start--> counting --> writing (written moves) --> finished
//
// A table without rows gives a file all the same: the names line when it is asked for, else
// an empty file.
//
// Works on a local file's own connection only: on a server or an encrypted file `local` is
// False once finished and nothing was done, so the caller takes its own way.
#include "importexport/DelimitedTextWriter.h"

#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class SuperDatabaseClass;
class QSaveFile;
struct sqlite3_stmt;
namespace platform {
class FolderItem;
}

class CsvExportRun {
public:
    struct Options {
        DelimitedTextWriter::Format format;
        bool escape = false;
        bool includeNames = false;
        QByteArray lineEnd = "\n"; // after every line, the names line included
    };

    CsvExportRun(std::shared_ptr<SuperDatabaseClass> db, QString quotedTable, Options options);
    ~CsvExportRun();
    CsvExportRun(const CsvExportRun &) = delete;
    CsvExportRun &operator=(const CsvExportRun &) = delete;

    void start(const platform::FolderItem &target);
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    void join();
    // Stops after the current batch; the target is left as it was.
    void cancel() { cancelled_ = true; }

    // -1 until counted.
    std::atomic<int64_t> rowCount{-1};
    std::atomic<int64_t> written{0};
    // The BLOB values among them.
    std::atomic<int64_t> blobs{0};
    std::atomic<int64_t> nulls{0}; // NULL values written, as empty fields

    // Once finished.
    bool local = true;
    bool fileCreated = false;
    bool fileWritten = false;
    // The database's error while reading the rows (then no file was written), or "".
    QString readFailure;
    // Why the file could not be created or written, as the system says it; "" when it was.
    QString writeFailure;

private:
    void run(const QString &targetPath);
    bool count();
    // Steps up to one batch of rows into `out`; false when the rows ended or failed.
    bool readBatch(QByteArray &out, bool &failed);
    // Writes `chunk`; false (with writeFailure set) when it did not all reach the file.
    bool writeChunk(QSaveFile &file, const QByteArray &chunk);

    std::shared_ptr<SuperDatabaseClass> db_;
    QString table_;
    Options options_;
    sqlite3_stmt *statement_ = nullptr;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancelled_{false};
};
