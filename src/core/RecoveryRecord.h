#pragma once
// The recovery record of one window's local database: what a transaction has sent since it
// began, kept in the program's data folder outside the database file, so that an end of the
// program that SQLite answers with a rollback (a signal, a lost display, a kill) is told at the
// next start with the statements that were lost (RecoveryLeftover reads it there). It is the
// database's statement watch, so every door that writes (the Content page, the SQL page, the
// toolbar's BEGIN, a rebuild) is recorded the same way.
//
// Each statement is written and synced before it is sent; its end is noted after. The record
// is made at the first write of a transaction and removed when the transaction ends (COMMIT,
// ROLLBACK, the connection closed), so a program that ends cleanly leaves none. Its file is made
// ahead, on a thread of its own (RecoverySpare): created, its first blocks written and synced,
// so that the sync before a statement writes those blocks alone and the thread that sends the
// statement never waits for a file to be made on the disk. A bare write
// outside any transaction (a long statement of the SQL page in autocommit mode) is recorded the
// same way while it runs. Keys never reach the record: every statement goes through the one key
// mask. The file is the owner's only (0600) and holds a lock while its program runs.
//
//   none --a write sent--> recorded --transaction ended / bare write done--> none
//   recorded --rolled back while the session ends (by any door)--> left for the next start
//   recorded --keep (the program ends on purpose)--> left for the next start
//   recorded --process ends without a word--> left for the next start
#include "core/RecoverySpare.h"
#include "platform/sqlite/StatementWatch.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <future>
#include <mutex>

namespace platform {
class SQLiteDatabase;
}

class RecoveryRecord : public platform::StatementWatch {
public:
    // The folder the records go to (made owner-only when needed), and from now on every window's
    // database is recorded; empty keeps none.
    static void setFolder(const QString &folder);
    static QString folder();
    // The record of a window's database; null when none is kept.
    static RecoveryRecord *of(const platform::SQLiteDatabase &database);

    // Records the statements `database` runs (made by the statement watch's maker).
    explicit RecoveryRecord(const platform::SQLiteDatabase &database);
    ~RecoveryRecord() override;
    RecoveryRecord(const RecoveryRecord &) = delete;
    RecoveryRecord &operator=(const RecoveryRecord &) = delete;

    // The program ends with the transaction still open (its rollback follows): the record stays
    // for the next start, saying `why`.
    void keep(const QString &why);
    // Why the last statement could not be recorded (empty while every one was).
    QString error() const;

    void sending(const QString &sql, const std::vector<platform::DatabaseValue> &values, bool inTransaction) override;
    void sent(int code, bool inTransaction) override;
    void began() override;
    void ended(bool committed) override;

private:
    bool create(bool transaction);
    bool append(const QByteArray &line, bool sync);
    void remove();
    void prepareSpare();

    const platform::SQLiteDatabase &database_;
    mutable std::mutex mutex_;
    // The file the next transaction's record is written into, being made.
    std::future<RecoverySpare> spare_;
    int fd_ = -1;
    QString path_;
    qint64 length_ = 0; // what the record holds; the file's blocks after it are zeros
    QDateTime began_;
    QString error_;
};
