#include "core/RecoveryRecord.h"

#include "sqltext/BoundStatement.h"
#include "core/RecoveryLeftover.h"
#include "core/SQLiteDatabaseClass.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/system/TerminationSignals.h"
#include "platform/ui/Quitting.h"
#include "sqltext/SqlKeyMask.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

QString &recordFolder()
{
    static QString folder;
    return folder;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Records of one process are told apart by a number of their own.
QString nextRecordName()
{
    static std::atomic<int> made{0};
    return QStringLiteral("%1-%2").arg(::getpid()).arg(++made);
}

QString recordPath(const QString &sparePath)
{
    return sparePath.chopped(qsizetype(std::strlen(RecoverySpare::kSuffix))) + QStringLiteral(".record");
}

QByteArray field(const char *key, const QString &value)
{
    return QByteArray(key) + '\t' + RecoveryLeftover::escaped(value) + '\n';
}

// The statement as it can be run again by hand: its values written in, its keys masked.
QString recordedText(const QString &sql, const std::vector<platform::DatabaseValue> &values)
{
    const QString text = values.empty() ? sql : BoundStatement{sql, values}.withLiterals().value_or(sql);
    return SqlKeyMask::masked(text);
}

} // namespace

void RecoveryRecord::setFolder(const QString &folder)
{
    recordFolder() = folder;
    if (folder.isEmpty())
        return platform::StatementWatch::setMaker({});
    // A window's database, not the program's own work on a file (a conversion, a gremlin scan).
    platform::StatementWatch::setMaker([](const platform::SQLiteDatabase &database) {
        return dynamic_cast<const SQLiteDatabaseClass *>(&database) ? std::make_shared<RecoveryRecord>(database)
                                                                    : nullptr;
    });
}

RecoveryRecord *RecoveryRecord::of(const platform::SQLiteDatabase &database)
{
    return dynamic_cast<RecoveryRecord *>(platform::StatementWatch::of(database));
}

QString RecoveryRecord::folder() { return recordFolder(); }

RecoveryRecord::RecoveryRecord(const platform::SQLiteDatabase &database) : database_(database) { prepareSpare(); }

RecoveryRecord::~RecoveryRecord()
{
    std::lock_guard lock(mutex_);
    remove();
    if (spare_.valid())
        spare_.get().discard();
}

// The file of the next record is made on a thread of its own, while this one goes on.
void RecoveryRecord::prepareSpare()
{
    if (recordFolder().isEmpty())
        return;
    spare_ = std::async(std::launch::async, &RecoverySpare::make, recordFolder(), nextRecordName());
}

QString RecoveryRecord::error() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

void RecoveryRecord::keep(const QString &why)
{
    std::lock_guard lock(mutex_);
    if (fd_ < 0)
        return;
    append(field("end", why), true);
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

void RecoveryRecord::sending(const QString &sql, const std::vector<platform::DatabaseValue> &values, bool inTransaction)
{
    std::lock_guard lock(mutex_);
    if (fd_ < 0 && !create(inTransaction))
        return;
    append(field("sent", recordedText(sql, values)), true);
}

void RecoveryRecord::sent(int code, bool inTransaction)
{
    std::unique_lock lock(mutex_);
    if (fd_ < 0)
        return;
    // A statement the end of the session interrupted was abandoned: the next start tells it.
    if (code == SQLITE_INTERRUPT && platform::Quitting::SessionEnding()) {
        lock.unlock();
        return keep(platform::TerminationSignals::LastCause());
    }
    // Not synced: the note only tells a finished statement from one still running.
    append("done\n", false);
    if (!inTransaction)
        remove();
}

void RecoveryRecord::began()
{
    std::lock_guard lock(mutex_);
    began_ = QDateTime::currentDateTimeUtc();
}

void RecoveryRecord::ended(bool committed)
{
    std::unique_lock lock(mutex_);
    began_ = QDateTime();
    // Whatever rolls the transaction back while the session ends (the window's close, the SQL
    // page's own rollback of a statement given up), nobody committed it: the next start tells.
    if (!committed && platform::Quitting::SessionEnding()) {
        lock.unlock();
        return keep(platform::TerminationSignals::LastCause());
    }
    remove();
}

bool RecoveryRecord::create(bool transaction)
{
    if (recordFolder().isEmpty())
        return false;
    if (!spare_.valid())
        prepareSpare();
    RecoverySpare spare = spare_.get();
    prepareSpare();
    if (spare.fd < 0) {
        error_ = spare.error;
        return false;
    }
    // Unsynced: a spare left with a record in it is read as a record too.
    const QString path = recordPath(spare.path);
    if (::rename(QFile::encodeName(spare.path).constData(), QFile::encodeName(path).constData()) != 0) {
        error_ = systemError();
        spare.discard();
        return false;
    }
    fd_ = spare.fd;
    path_ = path;
    length_ = 0;
    const QDateTime began = transaction && began_.isValid() ? began_ : QDateTime::currentDateTimeUtc();
    const QByteArray header = QByteArray(RecoveryLeftover::kFirstLine) + '\n' +
                              field("file", QFileInfo(database_.DatabaseFile).absoluteFilePath()) +
                              field("began", began.toString(Qt::ISODateWithMs)) +
                              field("kind", transaction ? QStringLiteral("transaction") : QStringLiteral("statement"));
    return append(header, false);
}

bool RecoveryRecord::append(const QByteArray &line, bool sync)
{
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t n = ::pwrite(fd_, line.constData() + done, size_t(line.size() - done), off_t(length_ + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = systemError();
            return false;
        }
        done += n;
    }
    length_ += done;
    if (sync && ::fdatasync(fd_) != 0) {
        error_ = systemError();
        return false;
    }
    error_.clear();
    return true;
}

void RecoveryRecord::remove()
{
    if (fd_ < 0)
        return;
    QFile::remove(path_);
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}
