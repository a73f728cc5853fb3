/*
 * Strips unwanted characters from the text values of a SQLite file, in two halves. PrepareCleanUp
 * holds the dialogs and yields a GremlinJob; RunCleanUp hands the job to a GremlinRemover and
 * words a failure for the user without showing anything itself. Inside one WriteRoom, a table's
 * columns and row key are found, its rows are read while those that need a change are collected,
 * and only then are these updated. A step that fails returns false with errorMessage set, and run
 * then undoes the room, so callers must stop at the first false.
 */
#include "core/GremlinRemover.h"

#include "core/SQLiteDatabaseClass.h"
#include "core/writeroom/WriteRoom.h"
#include "platform/text/SqlText.h"
#include "platform/sqlite/SqliteApi.h"
#include "platform/ui/UI.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <limits>
#include <map>
#include <vector>

namespace Module1 {

QString ZapGremlins(const QString &text, int64_t lo, int64_t hi)
{
    // Works on code points rather than UTF-16 units, so a character stored as a surrogate pair is
    // judged once and dropped whole. With bounds 32 and 255, the codes 97, 9, 7, 8217 become 97,
    // 9: the tab is a line character, 7 lies below the range and 8217 above it.
    QList<uint> kept;
    for (uint code : text.toUcs4()) {
        const bool lineCharacter = code == 9 || code == 10 || code == 13;
        if (lineCharacter || (int64_t(code) >= lo && int64_t(code) <= hi))
            kept.append(code);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size());
}

namespace {

QStringList userTables(platform::SQLiteDatabase &database)
{
    QStringList tables;
    platform::RecordSetRef list = database.TableSchema();
    if (!list)
        return tables;
    for (; !list->EOF_(); list->MoveNext()) {
        const QString name = list->IdxField(1).StringValue();
        // The engine's own tables (sqlite_sequence, sqlite_stat1) name the user's tables:
        // cleaning them would break the link to a table whose name holds gremlins.
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            tables << name;
    }
    return tables;
}

bool userConfirms(const QString &path)
{
    const QString question =
        QStringLiteral("Remove gremlins from every table of \"%1\"?  Control characters other than tab, "
                       "line feed and carriage return, and every character above 255, are deleted from "
                       "the text values of the file.")
            .arg(QFileInfo(path).fileName());
    // OK rewrites the file's values: Cancel is the default button (256), as Return answers.
    return platform::ui().Ask(question, 1 + 256) == platform::MsgBoxAnswer::Ok;
}

void reportCannotOpen()
{
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("The database couldn't be opened."));
}

} // namespace

std::optional<GremlinJob> PrepareCleanUp(QWidget *window, bool &complete)
{
    complete = false;
    const QString path = platform::ui().GetOpenFile(window, QStringLiteral("Select a database file..."),
                                                    QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                                    {});
    if (path.isEmpty())
        return std::nullopt;

    auto database = std::make_shared<SQLiteDatabaseClass>();
    database->AutoCommit = true;
    database->DatabaseFile = path;
    if (!database->Connect()) {
        reportCannotOpen();
        return std::nullopt;
    }
    const QStringList tables = userTables(*database);
    // Must come before the test for an empty list: a failed schema read also gives no tables, and
    // would otherwise be taken for a file with nothing to clean and count as complete.
    if (database->Error()) { // an encrypted file or no database at all
        reportCannotOpen();
        return std::nullopt;
    }
    if (tables.isEmpty()) {
        complete = true;
        return std::nullopt;
    }
    if (!userConfirms(path))
        return std::nullopt;
    // afterwards starts empty; a caller that needs statements run after the cleaning adds them to
    // the job before RunCleanUp.
    return GremlinJob{database, tables};
}

QString RunCleanUp(const GremlinJob &job, QString *others)
{
    GremlinRemover remover(*job.database);
    if (remover.run(job.tables, job.afterwards)) {
        if (others)
            *others = remover.othersWords;
        return QString();
    }
    const QString where = remover.failedTable.isEmpty() ? QString()
                                                        : QStringLiteral(" from table \"%1\"").arg(remover.failedTable);
    // Both texts go into one arg call, which replaces the places in a single pass. Chained calls
    // would also replace a "%2" that happens to stand in the table's name.
    return QStringLiteral("The gremlins could not be removed%1.  Error: %2"
                          "  The database has not been changed.")
        .arg(where, remover.errorMessage);
}

bool CleanUPADBFile()
{
    bool complete = false;
    const std::optional<GremlinJob> job = PrepareCleanUp(nullptr, complete);
    if (!job)
        return complete;
    const QString failure = RunCleanUp(*job);
    if (failure.isEmpty())
        return true;
    platform::ui().Beep();
    platform::ui().MsgBox(failure);
    return false;
}

} // namespace Module1

// ---- GremlinRemover -----------------------------------------------------------------------

namespace {

constexpr int64_t lowestKept = 32;
constexpr int64_t highestKept = 255;

// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    Statement(const platform::SqliteApi &api, sqlite3 *db, const QString &sql) : api_(api)
    {
        const QByteArray text = sql.toUtf8();
        rc_ = api_.prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr);
    }
    ~Statement() { api_.finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Both parts are needed: SQLite reports SQLITE_OK but gives no statement for SQL that is empty
    // or only a comment. The destructor needs no such test, since finalizing a null statement does
    // nothing.
    bool prepared() const { return rc_ == SQLITE_OK && stmt_; }
    int step() { return api_.step(stmt_); }
    sqlite3_stmt *get() const { return stmt_; }

private:
    const platform::SqliteApi &api_;
    sqlite3_stmt *stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// A value read from a row, kept to be bound again (the row's key).
struct KeptValue {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    QByteArray bytes;
};

KeptValue keepColumn(const platform::SqliteApi &api, sqlite3_stmt *stmt, int column)
{
    KeptValue value;
    value.type = api.column_type(stmt, column);
    if (value.type == SQLITE_INTEGER)
        value.integer = api.column_int64(stmt, column);
    else if (value.type == SQLITE_FLOAT)
        value.real = api.column_double(stmt, column);
    else if (value.type == SQLITE_TEXT || value.type == SQLITE_BLOB) {
        // The value is fetched before column_bytes is asked for its length, because fetching text
        // may convert it to UTF-8 and change the length. Taking the length from SQLite instead of
        // looking for a terminator also keeps zero characters inside the text.
        const void *data = value.type == SQLITE_TEXT ? static_cast<const void *>(api.column_text(stmt, column))
                                                     : api.column_blob(stmt, column);
        value.bytes = QByteArray(static_cast<const char *>(data), api.column_bytes(stmt, column));
    }
    return value;
}

// Binds a key value with the storage class it was read with. SQLite never finds a blob equal to a
// text, even with the same bytes, so a key bound as another type could miss its row.
int bindValue(const platform::SqliteApi &api, sqlite3_stmt *stmt, int parameter, const KeptValue &value)
{
    switch (value.type) {
    case SQLITE_INTEGER: return api.bind_int64(stmt, parameter, value.integer);
    case SQLITE_FLOAT: return api.bind_double(stmt, parameter, value.real);
    case SQLITE_TEXT:
        return api.bind_text(stmt, parameter, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
    case SQLITE_BLOB:
        return api.bind_blob(stmt, parameter, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
    default: return api.bind_null(stmt, parameter);
    }
}

} // namespace

// A row with at least one cleaned value: how to find it again and what to write.
struct GremlinRemover::PendingRow {
    // In the order of rowKey, which is also the order of the conditions in the UPDATE.
    std::vector<KeptValue> key;
    // The index counts in the table's column list, not in the columns of the SELECT, where the key
    // stands first.
    std::vector<std::pair<int, QByteArray>> cleaned; // column index, cleaned UTF-8 text
};

// The handle of a plain file belongs to the system SQLite (the remover gives no key).
GremlinRemover::GremlinRemover(platform::SQLiteDatabase &database)
    : api_(platform::SqliteApi::system()), db_(database.handle()), path_(database.DatabaseFile)
{
}

// The savepoint of the room is the run's transaction: SQLite's own record of each row it changed
// is kept whole (the ids of every table), so that the rows a trigger stamps again are told
// apart from the rows SQLite changed elsewhere.
bool GremlinRemover::run(const QStringList &tables, const std::vector<Module1::GremlinAfterwards> &afterwards)
{
    // Cleared so that one remover can run again: the counters are only added to while rows are
    // written, and figures left from an earlier run would distort both changedValues and the
    // comparison with the room's record.
    changedValues = 0;
    failedTable.clear();
    errorMessage.clear();
    othersWords.clear();
    ownUpdated.clear();
    if (!db_) {
        errorMessage = QStringLiteral("The database is not open.");
        return false;
    }
    WriteRoom room(db_, path_, nullptr, std::numeric_limits<size_t>::max());
    if (!room.open()) {
        captureError();
        return false;
    }
    if (!cleanAll(tables, afterwards))
        return rollBack(room);
    // The order matters: the writes are finished, the record is compared with the cleaning's own
    // updates, and then the room is kept. othersWords is set only after keep succeeds, so a run
    // that fails there reports no other changes.
    room.written();
    const QString others = room.record().otherRowsWords(ownUpdated);
    if (!room.keep()) {
        errorMessage = room.failure;
        changedValues = 0;
        return false;
    }
    othersWords = others;
    return true;
}

bool GremlinRemover::cleanAll(const QStringList &tables, const std::vector<Module1::GremlinAfterwards> &afterwards)
{
    QStringList changedTables;
    for (const QString &table : tables) {
        bool changed = false;
        if (!cleanTable(table, changed)) {
            failedTable = table;
            return false;
        }
        if (changed)
            changedTables << table;
    }
    // Runs only once the last table is clean, so a statement that reads several tables sees none
    // of them half done. An entry whose table had no value to change is skipped; names are
    // compared without regard to case, as SQLite does.
    for (const Module1::GremlinAfterwards &after : afterwards) {
        if (!changedTables.contains(after.table, Qt::CaseInsensitive))
            continue;
        if (!execute(after.statement.toUtf8().constData())) {
            failedTable = after.table;
            return false;
        }
    }
    return true;
}

// Undoes the run after a failure, keeping the failure's message; always false.
bool GremlinRemover::rollBack(WriteRoom &room)
{
    const QString failure = errorMessage;
    room.undo();
    errorMessage = failure;
    // Counted up while the rows were written, and those writes are now undone. failedTable is left
    // as it is for the message.
    changedValues = 0;
    return false;
}

bool GremlinRemover::execute(const char *sql)
{
    Statement statement(api_, db_, QString::fromLatin1(sql));
    if (!statement.prepared() || statement.step() != SQLITE_DONE) {
        captureError();
        return false;
    }
    return true;
}

// SQLite keeps only the message of the latest call on the connection, so this must be called right
// after the failing one, before another statement runs.
void GremlinRemover::captureError() { errorMessage = QString::fromUtf8(api_.errmsg(db_)); }

// The columns a row can be written through (generated and hidden columns are left out), and
// the primary-key columns in key order.
bool GremlinRemover::tableColumns(const QString &table, QStringList &columns, QStringList &primaryKey)
{
    Statement pragma(api_, db_, QStringLiteral("PRAGMA table_xinfo(%1)").arg(platform::quoteIdentifier(table)));
    if (!pragma.prepared()) {
        captureError();
        return false;
    }
    // Field 5 of table_xinfo is a column's place in the primary key, counted from 1, or 0 outside
    // it. The rows come in table order, so the map sorts them: for columns a, b with PRIMARY KEY
    // (b, a), a has 2 and b has 1, and the key comes out as b, a.
    std::map<int64_t, QString> keyColumns;
    int rc;
    while ((rc = pragma.step()) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(api_.column_text(pragma.get(), 1)));
        // Field 6 is 0 for an ordinary column and nonzero for a hidden or generated one.
        if (api_.column_int64(pragma.get(), 6) == 0)
            columns << name;
        if (const int64_t keyIndex = api_.column_int64(pragma.get(), 5); keyIndex > 0)
            keyColumns[keyIndex] = name;
    }
    if (rc != SQLITE_DONE) {
        captureError();
        return false;
    }
    // Quoted here because rowKey goes into the SQL as it stands, while the names in columns stay
    // plain and are quoted at each use.
    for (const auto &[index, name] : keyColumns)
        primaryKey << platform::quoteIdentifier(name);
    return true;
}

// How a row is found again: its row id, under a name no column takes over; a table without
// row ids by its primary key.
bool GremlinRemover::rowKeyOf(const QString &table, const QStringList &columns, const QStringList &primaryKey,
                              QStringList &rowKey)
{
    // A listed column with one of these names hides the row id behind it. In a table with a column
    // "RowID", the first name is passed over and "oid" is tried.
    for (const char *alias : {"rowid", "oid", "_rowid_"}) {
        if (columns.contains(QLatin1String(alias), Qt::CaseInsensitive))
            continue;
        // Preparing is the whole test; the probe is never stepped. The alias stands unquoted on
        // purpose: SQLite may read an unknown name in double quotes as a string, and the probe
        // would then succeed on a table without row ids.
        Statement probe(
            api_, db_,
            QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(QLatin1String(alias), platform::quoteIdentifier(table)));
        if (probe.prepared()) {
            rowKey = QStringList{QLatin1String(alias)};
            return true;
        }
        // The name was free and still unknown, so the table has no row ids and the other names
        // would fail as well.
        break;
    }
    // Also reached when columns take all three names. With no primary key either, the error ends
    // the whole run, not just this table.
    rowKey = primaryKey;
    if (rowKey.isEmpty())
        errorMessage = QStringLiteral("The rows of the table cannot be identified.");
    return !rowKey.isEmpty();
}

bool GremlinRemover::cleanTable(const QString &table, bool &changed)
{
    QStringList columns, primaryKey, rowKey;
    if (!tableColumns(table, columns, primaryKey) || !rowKeyOf(table, columns, primaryKey, rowKey))
        return false;
    // Reading ends and its SELECT is finalised before the first UPDATE, so no write disturbs a
    // scan still under way. The price is memory for each row that changes.
    std::vector<PendingRow> pending;
    changed = false;
    if (!readTable(table, columns, rowKey, pending) || !writeRows(table, columns, rowKey, pending))
        return false;
    changed = !pending.empty();
    return true;
}

bool GremlinRemover::readTable(const QString &table, const QStringList &columns, const QStringList &rowKey,
                               std::vector<PendingRow> &pending)
{
    // The key comes first, so column i of the table is result column firstColumn + i. With rowKey
    // "rowid" and columns id, name, the name has i = 1 and is read from result column 2.
    QStringList selected = rowKey;
    for (const QString &column : columns)
        selected << platform::quoteIdentifier(column);
    Statement select(
        api_, db_,
        QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QLatin1String(", ")), platform::quoteIdentifier(table)));
    if (!select.prepared()) {
        captureError();
        return false;
    }
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) {
        PendingRow row;
        const int firstColumn = int(rowKey.size());
        for (int i = 0; i < columns.size(); ++i) {
            if (api_.column_type(select.get(), firstColumn + i) != SQLITE_TEXT)
                continue; // NULL, numbers and blobs keep their values untouched
            // Bytes that are not valid UTF-8 decode to U+FFFD, code 65533, which lies above 255
            // and is therefore removed too.
            const QString text = QString::fromUtf8(keepColumn(api_, select.get(), firstColumn + i).bytes);
            const QString cleaned = Module1::ZapGremlins(text, lowestKept, highestKept);
            if (cleaned != text)
                row.cleaned.emplace_back(i, cleaned.toUtf8());
        }
        if (!row.cleaned.empty()) {
            // The key is copied only for rows that change, and before the next step, which
            // invalidates the row's values.
            for (int k = 0; k < firstColumn; ++k)
                row.key.push_back(keepColumn(api_, select.get(), k));
            pending.push_back(std::move(row));
        }
    }
    if (rc != SQLITE_DONE) {
        captureError();
        return false;
    }
    return true;
}

bool GremlinRemover::writeRows(const QString &table, const QStringList &columns, const QStringList &rowKey,
                               const std::vector<PendingRow> &pending)
{
    QStringList conditions;
    for (const QString &key : rowKey)
        conditions << key + QLatin1String(" = ?");
    for (const PendingRow &row : pending) {
        // The UPDATE is built anew for each row, as the columns to write differ from row to row;
        // values that were already clean are not assigned.
        QStringList assignments;
        for (const auto &[column, text] : row.cleaned)
            assignments << platform::quoteIdentifier(columns.at(column)) + QLatin1String(" = ?");
        Statement update(api_, db_,
                         QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(platform::quoteIdentifier(table), assignments.join(QLatin1String(", ")),
                                  conditions.join(QLatin1String(" AND "))));
        if (!update.prepared()) {
            captureError();
            return false;
        }
        // Parameters are numbered from 1 in the order of the SQL: first the cleaned texts of SET,
        // then the key of WHERE. With two cleaned values and a row id, the row id is parameter 3.
        // The key holds the values as read, so a row is still found when its primary key is itself
        // being cleaned.
        int parameter = 1;
        for (const auto &[column, text] : row.cleaned)
            api_.bind_text(update.get(), parameter++, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        for (const KeptValue &key : row.key)
            bindValue(api_, update.get(), parameter++, key);
        // Cleaning can make two values equal that differed only in a removed character. Under a
        // unique index the update can then fail, and the run is undone.
        if (update.step() != SQLITE_DONE) {
            captureError();
            return false;
        }
        // Counts values, while ownUpdated below counts rows: one row with two cleaned values and
        // one with a single value add 3 here and 2 there.
        changedValues += int64_t(row.cleaned.size());
    }
    ownUpdated[table.toUtf8()] += int64_t(pending.size());
    return true;
}
