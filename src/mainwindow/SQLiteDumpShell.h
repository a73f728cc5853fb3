#pragma once
// Writes an SQL dump of a database file: runs the `sqlite3` program on `filepath` with the
// argument ".dump" and stores what it prints in `targetpath`. The program is started directly
// with its arguments, never through a command interpreter, so file names with blanks, quotes,
// '$', ';' or a leading '-' are passed as they are. The dump goes to a temporary file beside
// the target, which replaces the target only when the program ended normally with exit code 0,
// wrote nothing on its error output and its dump ends with COMMIT; otherwise the target is
// left as it was.
//
//   idle --StartDump--> running (sentthedumpcommand true) --program ends--> DataAvailable,
//                                                  idle again (Succeeded, DumpError tell how)
#include "platform/Shell.h"

#include <functional>
#include <memory>

class QSaveFile;

class SQLiteDumpShell {
public:
    SQLiteDumpShell();
    virtual ~SQLiteDumpShell();

    // Path of the database to dump and of the SQL file to write.
    QString filepath;
    QString targetpath;
    // True from the start of a dump: the dump command has been given.
    bool sentthedumpcommand = false;

    // Starts the dump; false (with DumpError) when the database is missing, the target cannot
    // be written or the program cannot start. DataAvailable is raised once, when the dump has
    // ended (also when it failed).
    bool StartDump();
    bool IsRunning() const { return runner_.IsRunning(); }
    // Stops a running dump; the target is left as it was and nothing is raised.
    void Close();
    std::function<void()> DataAvailable;
    // Whether the last dump ended with its SQL file in place.
    bool Succeeded() const { return succeeded_; }
    // Why the last dump failed (empty after a success).
    QString DumpError() const { return dumpError_; }
    // The program run for a dump and its arguments (pure: for the tests and the caller).
    static QString dumpProgram();
    static QStringList dumpArguments(const QString &databasePath);

private:
    void takeOutput();
    void finishDump();

    bool failDump(const QString &why);

    platform::Shell runner_;
    std::unique_ptr<QSaveFile> output_;
    QByteArray tail_;   // the last bytes of the dump, to see how it ended
    bool succeeded_ = false;
    QString dumpError_;
};
