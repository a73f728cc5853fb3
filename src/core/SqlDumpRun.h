#pragma once
// One SQL dump of a database file: the sqlite3 program runs directly (no command
// interpreter, so no character of either path is syntax), reads its ".dump" commands on its
// standard input (so a name travels as the bytes SQLite stores) and writes its output
// itself into a temporary file beside the target (the file is its standard output, so a large
// dump never passes through this process), and only a complete run replaces the target: exit
// code 0, nothing on the error output, and a dump that ends in its COMMIT. (The program reports a
// database it cannot read inside the dump, as an "ERROR:" comment before a ROLLBACK, and still
// ends with exit code 0.) Any other end leaves the target as it was, and Error says why and
// what became of the target.
//
// An encrypted file is dumped by the sqlcipher program, the encrypted counterpart of sqlite3:
// its key goes in on the program's standard input, never on its command line or into a file,
// followed by the dump command. Where that program is missing, the dump is refused with a
// message naming what to install.
//
//   idle --Start--> running --program ends--> committing --file synced and renamed--> idle
//                                                     (Finished raised once, at the end)
//
// The program runs beside the user interface. The finished file is synced and renamed over the
// target on a thread of its own (a large dump takes the disk long to write out), so the window
// keeps answering; Finished is raised on the UI thread when that is over. A Cancel while the
// file is being synced leaves the target as it was, unless the rename has already been made.
#include "platform/system/Shell.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QSaveFile;
class QTimer;

class SqlDumpRun {
public:
    SqlDumpRun();
    ~SqlDumpRun();

    // The suggested file name of a dump: the database's name without its last extension,
    // then ".sql" ("a.b.sqlite" -> "a.b.sql", "shop" -> "shop.sql", "" -> ".sql").
    static QString suggestedName(const QString &databaseName);
    // The program that writes the dump, and the one for encrypted files; tests may point them
    // elsewhere.
    static QString &program();
    static QString &encryptedProgram();
    // Its arguments for dumping `databasePath`; the dump commands follow on its standard input.
    static QStringList arguments(const QString &databasePath);
    // Those commands: ".dump" of the whole database, or of only `tables` (with their rows) when
    // some are named, and with them `ownObjects` (their indexes and triggers, named after every
    // table so that each is created after its table).
    static QStringList dumpCommands(const QStringList &tables, const QStringList &ownObjects = {});
    // The indexes and triggers that belong to `tables` in the file (by their table, whatever
    // their own names), in schema order. The program's ".dump" matches those objects by their
    // own names, so a dump of chosen tables must name them too.
    static QStringList ownObjectsOf(const QString &databasePath, const QStringList &tables, const QByteArray &key = {});
    // A table name as one argument of the program's ".dump" command, matching that table only:
    // the command takes a LIKE pattern (escape character: backslash) inside its own double-quoted
    // argument syntax, so both are escaped.
    static QString dumpPatternArgument(const QString &table);
    // The names of the file besides `chosen` that the program's ".dump" of them takes along: its
    // LIKE patterns read every byte that is no UTF-8 as one and the same character, so a name
    // that differs from a chosen one only in such bytes matches it too.
    static QStringList namesTakenAlong(const QString &databasePath, const QStringList &chosen,
                                       const QByteArray &key = {});
    // The statements a dump ends with after its COMMIT: the file's user_version and
    // application_id, each when it is not 0 (".dump" leaves them out, and the application that
    // owns a file rebuilt without them takes it for a new or foreign one). A dump of chosen
    // tables carries them only when it covers every table of the file, so that it never stamps
    // another file it is loaded into.
    static QByteArray fileStamps(const QString &databasePath, const QStringList &tables, const QByteArray &key = {});

    // Starts dumping `databasePath` (or only `tables`, when some are named) into `targetPath`;
    // a non-empty `key` opens an encrypted file. False (with the reason in Error) when a run is
    // still going or the temporary file or the program cannot be started.
    bool Start(const QString &databasePath, const QString &targetPath, const QStringList &tables = {},
               const QByteArray &key = {});
    bool IsRunning() const { return running_; }
    // The bytes of the dump written so far by the running program.
    qint64 BytesWritten() const;
    // Stops a running dump: the target stays as it was and Finished is not raised.
    void Cancel();
    // Why the last run failed; empty after a success.
    QString Error;
    // Raised once when a started run has ended: True when the target now holds the dump.
    std::function<void(bool succeeded)> Finished;

private:
    void nudgeWriteback();
    void completed();
    void commitOnThread();
    void committed(bool succeeded, const QString &reason);
    void fail(const QString &reason);
    bool startPlain(const QString &databasePath, const QStringList &commands);
    bool startEncrypted(const QString &databasePath, const QStringList &commands, const QByteArray &key);
    // Why the program cannot dump `chosen` alone (see namesTakenAlong); empty when it can.
    static QString inseparableNames(const QString &databasePath, const QStringList &chosen, const QByteArray &key);
    // `reason` followed by what became of the target.
    QString withTargetFate(const QString &reason) const;

    platform::Shell shell_;
    // Why a dump whose program ended normally is incomplete; empty when it is whole.
    QString incompleteDump();

    // The temporary file, written by the program itself through its standard output.
    std::unique_ptr<QSaveFile> target_;
    std::unique_ptr<QTimer> writeback_;
    qint64 nudgedAt_ = 0; // the file's size at the last nudge of the disk
    QByteArray stamps_;   // what the dump ends with after its COMMIT (fileStamps)
    bool running_ = false;
    // Set when the commit under way (on its thread) is no longer wanted: a Cancel, or the run
    // going away. Its result is then dropped on arrival.
    std::shared_ptr<std::atomic<bool>> commitAbandoned_;
    bool writeFailed_ = false;
    qint64 bytesWritten_ = 0; // the dump's size once its program has ended
    QString writeError_;      // why writing the stamps failed, taken when it happened
    QString targetName_;
    QString runningProgram_;
    bool targetExisted_ = false;
};
