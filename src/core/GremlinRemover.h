#pragma once
// The gremlin remover: a maintenance command that strips unwanted characters (control
// characters other than tab, line feed and carriage return, and everything above 255) from
// every text value of a database file the user picks.
//
// The run is all or nothing: after the user has confirmed, every table is cleaned inside the
// write room's savepoint (core/writeroom/WriteRoom), only the values that change are written (by
// row id, or by primary key in a table without row ids, with bound parameters), and any failure
// rolls the whole run back, so the file is either fully cleaned or unchanged. What SQLite changed
// besides the cleaned rows (a cascade, a trigger's writes) is read from the room's record, and
// every window on the file hears of the tables whose rows changed.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <QtCore/QByteArray>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class SQLiteDatabaseClass;
class WriteRoom;

struct sqlite3;
namespace platform {
class SQLiteDatabase;
struct SqliteApi;
} // namespace platform

namespace Module1 {

// `text` without the characters whose code is below `lo` or above `hi` (inclusive bounds);
// tab, line feed and carriage return always stay. Codes are Unicode code points.
QString ZapGremlins(const QString &text, int64_t lo, int64_t hi);

// Asks for a file, asks the user to confirm, and cleans the file. True only when the run went
// through to its end (the caller then says "Done."); False when the user cancelled or a
// failure was reported (the file is then unchanged).
bool CleanUPADBFile();

// A statement run inside the cleaning's transaction, after every table is cleaned, when the
// cleaning changed a value of `table`: a full-text index over its text rebuilt.
struct GremlinAfterwards {
    QString table;
    QString statement;
};

// A cleaning the user has chosen and confirmed: the file, open, its tables, and what follows
// the cleaning of some of them.
struct GremlinJob {
    std::shared_ptr<SQLiteDatabaseClass> database;
    QStringList tables;
    std::vector<GremlinAfterwards> afterwards;
};
// The steps of CleanUPADBFile before the cleaning, on the UI thread. A job to run, or none:
// `complete` then says whether the run counts as done (a file without tables) rather than
// cancelled or failed (a failure has been reported). The file dialog opens on `window`, the one
// the command was chosen in (none: the active window).
std::optional<GremlinJob> PrepareCleanUp(QWidget *window, bool &complete);
// The cleaning itself, on any one thread: the failure as the user is told it, empty when the
// file was cleaned. `others` gets what SQLite changed besides the cleaned rows, in its
// figures ("2 rows of address change with it"), empty when nothing.
QString RunCleanUp(const GremlinJob &job, QString *others = nullptr);

} // namespace Module1

// Cleans the tables of one open database in a single transaction.
class GremlinRemover {
public:
    explicit GremlinRemover(platform::SQLiteDatabase &database);

    // Cleans `tables` in order, then runs each of `afterwards` whose table it changed. False
    // when a step failed: the transaction is rolled back and failedTable / errorMessage say
    // where and why.
    bool run(const QStringList &tables, const std::vector<Module1::GremlinAfterwards> &afterwards = {});

    QString failedTable;
    QString errorMessage;
    // Number of values rewritten by the last successful run.
    int64_t changedValues = 0;
    // What SQLite changed besides the cleaned rows in the last successful run, in its figures;
    // empty when nothing.
    QString othersWords;

private:
    struct PendingRow;
    bool execute(const char *sql);
    bool rollBack(WriteRoom &room);
    bool cleanAll(const QStringList &tables, const std::vector<Module1::GremlinAfterwards> &afterwards);
    bool cleanTable(const QString &table, bool &changed);
    bool tableColumns(const QString &table, QStringList &columns, QStringList &primaryKey);
    bool rowKeyOf(const QString &table, const QStringList &columns, const QStringList &primaryKey, QStringList &rowKey);
    bool readTable(const QString &table, const QStringList &columns, const QStringList &rowKey,
                   std::vector<PendingRow> &pending);
    bool writeRows(const QString &table, const QStringList &columns, const QStringList &rowKey,
                   const std::vector<PendingRow> &pending);
    void captureError();

    const platform::SqliteApi &api_;
    sqlite3 *db_;
    QString path_;
    std::map<QByteArray, int64_t> ownUpdated; // the rows the cleaning updated, by table
};
