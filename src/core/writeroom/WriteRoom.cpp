#include "core/writeroom/WriteRoom.h"

#include "core/FileChangeNotice.h"
#include "core/SuperDatabaseClass.h"
#include "core/writeroom/FullTextUpkeep.h"

#include <sqlite3.h>

// The system SQLite is built with the pre-update hook, but its header declares the hook only
// where SQLITE_ENABLE_PREUPDATE_HOOK was defined before its first inclusion (the precompiled
// header's): the declaration the library exports.
extern "C" void *sqlite3_preupdate_hook(sqlite3 *db,
                                        void (*callback)(void *, sqlite3 *, int, const char *, const char *,
                                                         sqlite3_int64, sqlite3_int64),
                                        void *context);

namespace {

constexpr const char *kSavepoint = "SAVEPOINT quorsqlite_write";
constexpr const char *kRelease = "RELEASE quorsqlite_write";
constexpr const char *kRollbackTo = "ROLLBACK TO quorsqlite_write";
constexpr const char *kRollback = "ROLLBACK";
// A door's own connection outside a transaction takes the write lock before its first read: a
// savepoint would begin a deferred transaction, whose later upgrade to a writer SQLite refuses
// at once, without waiting, while another connection writes.
constexpr const char *kBeginImmediate = "BEGIN IMMEDIATE";
constexpr const char *kCommit = "COMMIT";

void preUpdate(void *context, sqlite3 *, int op, const char *database, const char *table, sqlite3_int64,
               sqlite3_int64 newRowid)
{
    static_cast<WriteRecord *>(context)->note(op, database, table, newRowid);
}

} // namespace

WriteRoom::WriteRoom(SuperDatabaseClass &db, const QString &shownTable, const void *sender, Way way)
    : db(&db), sender(sender), way(way), record_(shownTable.toUtf8()), shownName(shownTable.toUtf8())
{
}

WriteRoom::WriteRoom(sqlite3 *handle, const QString &path, const void *sender, size_t bound)
    : own(handle), path(path), sender(sender), way(Way::Savepoint), record_(QByteArray(), bound)
{
}

void WriteRoom::withHandle(const std::function<void(sqlite3 *)> &work)
{
    if (db)
        db->withLocalConnection(work);
    else if (own)
        work(own);
}

bool WriteRoom::openSavepoint()
{
    if (!db) {
        beganImmediate = !wasInTransaction;
        if (beganImmediate && !exec(kBeginImmediate))
            return false;
        if (exec(kSavepoint))
            return true;
        if (beganImmediate)
            exec(kRollback);
        return false;
    }
    db->SQLExecute(QString::fromLatin1(kSavepoint));
    return db->errorcode() == 0;
}

WriteRoom::~WriteRoom()
{
    if (hooked)
        written();
    if (opened && !ended)
        undo();
}

bool WriteRoom::exec(const char *sql)
{
    int rc = SQLITE_MISUSE;
    withHandle([&](sqlite3 *h) { rc = sqlite3_exec(h, sql, nullptr, nullptr, nullptr); });
    return rc == SQLITE_OK;
}

bool WriteRoom::open()
{
    bool local = false;
    bool inTransaction = false;
    withHandle([&](sqlite3 *h) {
        local = true;
        inTransaction = !sqlite3_get_autocommit(h);
    });
    if (!local)
        return true;
    // In manual-commit mode the window's transaction is open by the time the write runs (the
    // facade opens it in front of the savepoint, as it would in front of the write).
    wasInTransaction = inTransaction || (db && !db->AUTOCOMMIT());
    if (way == Way::Savepoint) {
        if (!openSavepoint())
            return false;
        opened = true;
    }
    withHandle([&](sqlite3 *h) {
        handle = h;
        sqlite3_preupdate_hook(h, &preUpdate, &record_);
        hooked = true;
    });
    return true;
}

void WriteRoom::written()
{
    if (!hooked)
        return;
    withHandle([&](sqlite3 *h) {
        sqlite3_preupdate_hook(h, nullptr, nullptr);
        record_.changes = sqlite3_changes(h);
        // Back in autocommit, the savepoint is gone with the transaction SQLite rolled back.
        if (sqlite3_get_autocommit(h) && (opened || wasInTransaction)) {
            ended = true;
            record_.transactionEnded = wasInTransaction;
        }
    });
    hooked = false;
    markShadowTables();
}

void WriteRoom::markShadowTables()
{
    // A write of the shown table alone needs no look: what else it wrote would be listed.
    const auto &tables = record_.tables();
    if (ended || tables.empty() ||
        (tables.size() == 1 && sqlite3_stricmp(tables.begin()->first.constData(), shownName.constData()) == 0))
        return;
    withHandle([&](sqlite3 *h) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(h,
                               "SELECT 1 FROM pragma_table_list WHERE schema = 'main' AND type = 'shadow' AND name = ?",
                               -1, &stmt, nullptr) != SQLITE_OK)
            return;
        for (const auto &[name, counts] : record_.tables()) {
            sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                record_.markShadow(name);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    });
}

QStringList WriteRoom::indexesLeftStale()
{
    if (hooked)
        written();
    QStringList stale;
    if (!recording() || ended)
        return stale;
    withHandle([&](sqlite3 *h) { stale = FullTextUpkeep::staleIndexes(h, record_); });
    return stale;
}

std::vector<KeyBlockingRows> WriteRoom::rowsBlockingKeys(const std::function<bool()> &writeAgain)
{
    if (hooked)
        written();
    if (!recording() || !opened || ended)
        return {};
    std::vector<KeyBlockingRows> before;
    bool deferred = false;
    withHandle([&](sqlite3 *h) {
        before = KeyBlockingRows::pointingNowhere(h);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA defer_foreign_keys", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            deferred = sqlite3_column_int(stmt, 0) != 0;
        sqlite3_finalize(stmt);
        sqlite3_exec(h, "PRAGMA defer_foreign_keys = ON", nullptr, nullptr, nullptr);
    });
    const bool wrote = writeAgain();
    std::vector<KeyBlockingRows> blocking;
    withHandle([&](sqlite3 *h) {
        if (wrote)
            blocking = KeyBlockingRows::added(before, KeyBlockingRows::pointingNowhere(h));
        sqlite3_exec(h, kRollbackTo, nullptr, nullptr, nullptr);
        if (!deferred)
            sqlite3_exec(h, "PRAGMA defer_foreign_keys = OFF", nullptr, nullptr, nullptr);
    });
    return blocking;
}

void WriteRoom::undo()
{
    if (hooked)
        written();
    if (opened && !ended && !wasInTransaction) {
        // The savepoint began the transaction: it ends whole, as its release would commit an
        // empty write and touch the file.
        exec(kRollback);
    } else if (opened && !ended) {
        exec(kRollbackTo);
        exec(kRelease);
    }
    ended = true;
}

bool WriteRoom::keep()
{
    if (hooked)
        written();
    if (opened && !ended && !(exec(kRelease) && (!beganImmediate || exec(kCommit)))) {
        withHandle([&](sqlite3 *h) { failure = QString::fromUtf8(sqlite3_errmsg(h)); });
        undo();
        return false;
    }
    ended = true;
    notify();
    return true;
}

void WriteRoom::notify()
{
    if (!recording())
        return;
    const QStringList tables = record_.changedTables();
    if (!tables.isEmpty())
        FileChangeNotice::rowsChanged(FileChangeNotice::fileKey(db ? db->Databasefile().NativePath() : path), tables,
                                      sender);
}
