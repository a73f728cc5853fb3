#pragma once
// The main window's dump shell: writes an SQL dump of the database file `filepath` into
// `targetpath` through one SqlDumpRun (the sqlite3 program started without a command
// interpreter; the target replaced only by a complete dump) and raises DataAvailable once
// when the dump has ended, successfully or not.
//
//   idle --StartDump--> running (sentthedumpcommand true) --program ends--> DataAvailable,
//                                                  idle again (Succeeded, DumpError tell how)
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

#include <functional>
#include <memory>

class SqlDumpRun;

class SQLiteDumpShell {
public:
    SQLiteDumpShell();
    virtual ~SQLiteDumpShell();

    // Path of the database to dump and of the SQL file to write.
    QString filepath;
    QString targetpath;
    // The key of an encrypted file (empty for a plain one); handed to the dump and forgotten
    // when it starts.
    QByteArray key;
    // True from the start of a dump: the dump command has been given.
    bool sentthedumpcommand = false;

    // Starts the dump of the whole database, or of only `tables` (schema and rows) when some
    // are named; false (with DumpError) when the database is missing, the target cannot be
    // written or the program cannot start.
    bool StartDump(const QStringList &tables = {});
    bool IsRunning() const;
    // The bytes of the running dump written so far.
    int64_t BytesWritten() const;
    // Whether the last dump started was of an encrypted file: its SQL text holds the data
    // unencrypted.
    bool DumpedEncryptedFile() const { return dumpedEncrypted_; }
    // Stops a running dump; the target is left as it was and nothing is raised.
    void Close();
    std::function<void()> DataAvailable;
    // Whether the last dump ended with its SQL file in place.
    bool Succeeded() const { return succeeded_; }
    // Why the last dump failed (empty after a success).
    QString DumpError() const { return dumpError_; }

private:
    std::unique_ptr<SqlDumpRun> run_;
    bool succeeded_ = false;
    bool dumpedEncrypted_ = false;
    QString dumpError_;
};

// Tells the user that a dump failed, and why: a beep and "The SQL dump failed: " with the reason.
void tellDumpFailure(const QString &error);
