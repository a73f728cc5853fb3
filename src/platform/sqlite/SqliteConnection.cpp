#include "platform/sqlite/SqliteConnection.h"

#include "platform/sqlite/RowSink.h"
#include "platform/text/SqlText.h"
#include "platform/sqlite/SqliteApi.h"
#include "platform/sqlite/StatementWatch.h"
#include "platform/text/StoredText.h"

#include <QtCore/QFile>

#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr int busyTimeoutMs = 5000;

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(const SqliteApi &api) : api_(api) {}
    ~Statement()
    {
        if (stmt_)
            api_.finalize(stmt_);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt **out() { return &stmt_; }
    sqlite3_stmt *get() const { return stmt_; }

private:
    const SqliteApi &api_;
    sqlite3_stmt *stmt_ = nullptr;
};

int bindValue(const SqliteApi &api, sqlite3_stmt *stmt, int index, const DatabaseValue &value)
{
    switch (value.type) {
    case ValueType::Null: return api.bind_null(stmt, index);
    case ValueType::Integer: return api.bind_int64(stmt, index, value.integer);
    case ValueType::Real: return api.bind_double(stmt, index, value.real);
    case ValueType::Text:
        return api.bind_text(stmt, index, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
    case ValueType::Blob:
        // A zero-length blob is bound from a non-null pointer so that it stays a blob, not NULL.
        return api.bind_blob(stmt, index, value.bytes.isEmpty() ? "" : value.bytes.constData(), int(value.bytes.size()),
                             SQLITE_TRANSIENT);
    }
    return SQLITE_MISUSE;
}

// Copies `length` bytes into the value's own buffer. A buffer that is not shared keeps its
// memory across rows, so a large result's texts cost no allocation each.
void setBytes(DatabaseValue &value, const void *data, int length)
{
    value.bytes.resize(length);
    if (length > 0)
        std::memcpy(value.bytes.data(), data, size_t(length));
}

// Reads one field of the current row into `value`, reusing what it holds.
void readColumn(const SqliteApi &api, sqlite3_stmt *stmt, int column, DatabaseValue &value)
{
    value.integer = 0;
    value.real = 0;
    switch (api.column_type(stmt, column)) {
    case SQLITE_INTEGER:
        value.type = ValueType::Integer;
        value.integer = api.column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        value.type = ValueType::Real;
        value.real = api.column_double(stmt, column);
        break;
    case SQLITE_TEXT: {
        value.type = ValueType::Text;
        const unsigned char *text = api.column_text(stmt, column);
        setBytes(value, text, api.column_bytes(stmt, column));
        return;
    }
    case SQLITE_BLOB: {
        value.type = ValueType::Blob;
        const void *blob = api.column_blob(stmt, column);
        setBytes(value, blob, api.column_bytes(stmt, column));
        return;
    }
    default: value.type = ValueType::Null; break;
    }
    if (!value.bytes.isEmpty())
        value.bytes.resize(0);
}

// Steps to the next row and reads its fields into `row`, holding the connection's own mutex
// across both. SQLite takes it for the step and for every column read; already held, taking it
// again only counts (no atomic operation), which on a large result saves a large share of the
// work. What is done with the row happens after it is let go, so another thread using the
// connection gets in between rows as it did between calls.
int stepAndRead(const SqliteApi &api, sqlite3 *db, sqlite3_stmt *stmt, int columns, std::vector<DatabaseValue> &row)
{
    row.resize(size_t(columns));
    sqlite3_mutex *mutex = api.db_mutex(db);
    if (mutex)
        api.mutex_enter(mutex);
    const int rc = api.step(stmt);
    if (rc == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            readColumn(api, stmt, c, row[size_t(c)]);
    if (mutex)
        api.mutex_leave(mutex);
    return rc;
}

} // namespace

QString SqliteConnection::notOpenMessage() { return QStringLiteral("The database is not open."); }

bool SqliteConnection::open(const QString &path, const QByteArray &key, OpenMode mode)
{
    close();
    int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
    int rc = api_->open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr);
    cause_ = FileCause();
    if (rc != SQLITE_OK) {
        if (db_) {
            failFromHandle();
            explain(FileCause::ExplainOpening(path, code_));
        } else {
            fail(rc, QStringLiteral("out of memory"));
        }
        close();
        return false;
    }
    cause_ = FileCause(path);
    if (!key.isEmpty()) {
        if (!api_->key) {
            close();
            return fail(SQLITE_ERROR, QStringLiteral("This SQLite library cannot open encrypted databases."));
        }
        if (api_->key(db_, key.constData(), int(key.size())) != SQLITE_OK) {
            failFromHandle();
            close();
            return false;
        }
    }
    if (!configure() || (mode == OpenMode::Existing && !select(QStringLiteral("SELECT count(*) FROM sqlite_master")))) {
        close(); // keeps the failure just recorded
        return false;
    }
    return succeed();
}

// Defensive settings every connection gets. An option the library does not know (SQLCipher's
// older SQLite lacks DEFENSIVE) is skipped: it cannot be turned on there. trusted_schema keeps
// the library's setting, as the sqlite3 program does: off, SQLite refuses the triggers that keep
// a file's full-text and other virtual tables. No SQL function of our own is registered, so the
// file's views and triggers reach only SQLite's built-in ones.
bool SqliteConnection::configure()
{
    api_->db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    api_->db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    api_->enable_load_extension(db_, 0);
    api_->busy_timeout(db_, busyTimeoutMs);
    api_->commit_hook(db_, &SqliteConnection::noteCommit, this);
    api_->set_authorizer(db_, &SqliteConnection::noteAction, this);
    return true;
}

void SqliteConnection::close()
{
    // SQLite rolls back a transaction still open when the connection closes.
    const bool open = db_ && watch_ && inTransaction();
    if (db_)
        api_->close_v2(db_);
    if (open)
        watch_->ended(false);
    db_ = nullptr;
}

bool SqliteConnection::execute(const QString &sql)
{
    if (!db_)
        return fail(notOpenCode, notOpenMessage());
    changes_ = 0;
    const QByteArray text = storedBytes(sql);
    const char *tail = text.constData();
    const char *end = tail + text.size();
    while (tail < end) {
        Statement statement(*api_);
        const char *next = nullptr;
        schemaStatement_ = false;
        if (api_->prepare_v2(db_, tail, int(end - tail), statement.out(), &next) != SQLITE_OK)
            return failFromHandle();
        const char *start = tail;
        tail = next ? next : end;
        if (!statement.get())
            continue; // blanks or a comment
        const bool wasOpen = inTransaction();
        const QByteArray own = QByteArray::fromRawData(start, qsizetype(tail - start));
        const bool announced = announce(statement.get(), own, {}, wasOpen);
        const int before = api_->total_changes(db_);
        int rc;
        while ((rc = api_->step(statement.get())) == SQLITE_ROW) {
        }
        countChanges(before);
        afterRun(announced, wasOpen, rc);
        tellSchemaChange(rc);
        if (rc != SQLITE_DONE)
            return failFromHandle();
    }
    return succeed();
}

RecordSetRef SqliteConnection::select(const QString &sql, const std::vector<DatabaseValue> &params, RowSink *sink)
{
    if (!db_)
        return fail(notOpenCode, notOpenMessage()), nullptr;
    changes_ = 0;
    const QByteArray text = storedBytes(sql);
    Statement statement(*api_);
    schemaStatement_ = false;
    const char *tail = nullptr;
    if (api_->prepare_v2(db_, text.constData(), int(text.size()), statement.out(), &tail) != SQLITE_OK)
        return failFromHandle(), nullptr;
    if (!statement.get())
        return fail(SQLITE_MISUSE, QStringLiteral("The query holds no statement.")), nullptr;
    if (tail && !isBlankSql(QString::fromUtf8(tail, text.constData() + text.size() - tail)))
        return fail(SQLITE_ERROR, QStringLiteral("Only one statement can run here; the text holds more.")), nullptr;
    sqlite3_stmt *stmt = statement.get();
    for (size_t i = 0; i < params.size(); ++i) {
        if (bindValue(*api_, stmt, int(i + 1), params[i]) != SQLITE_OK)
            return failFromHandle(), nullptr;
    }

    const int columns = api_->column_count(stmt);
    QStringList names, declaredTypes;
    for (int c = 0; c < columns; ++c) {
        names.append(QString::fromUtf8(api_->column_name(stmt, c)));
        declaredTypes.append(QString::fromUtf8(api_->column_decltype(stmt, c)));
    }
    if (sink) {
        sink->DeclaredTypes(declaredTypes);
        sink->Columns(names);
    }
    std::vector<std::vector<DatabaseValue>> rows;
    std::vector<DatabaseValue> row;
    const bool wasOpen = inTransaction();
    const bool announced = announce(stmt, text, params, wasOpen);
    const int before = api_->total_changes(db_);
    int rc;
    // A row handed to a sink keeps its values' buffers for the next.
    while ((rc = stepAndRead(*api_, db_, stmt, columns, row)) == SQLITE_ROW) {
        if (!sink) {
            rows.push_back(std::exchange(row, {}));
            continue;
        }
        sink->Row(row);
        if (sink->Full()) {
            std::vector<DatabaseValue>().swap(row);
            while ((rc = api_->step(stmt)) == SQLITE_ROW)
                sink->Skip();
            break;
        }
    }
    countChanges(before);
    afterRun(announced, wasOpen, rc);
    tellSchemaChange(rc);
    if (rc != SQLITE_DONE)
        return failFromHandle(), nullptr;
    succeed();
    return std::make_shared<RecordSet>(std::move(names), std::move(declaredTypes), std::move(rows));
}

// SQLite calls it as it commits, whatever the statement's words (END, COMMIT TRANSACTION, the
// RELEASE of the outermost savepoint, a comment in front); 0 lets the commit go on.
int SqliteConnection::noteCommit(void *connection)
{
    static_cast<SqliteConnection *>(connection)->committed_ = true;
    return 0;
}

namespace {
bool changesSchema(int action)
{
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE: return true;
    default: return false;
    }
}
} // namespace

// Never refuses: it only notes what the statement being prepared does to the schema.
int SqliteConnection::noteAction(void *connection, int action, const char *, const char *, const char *, const char *)
{
    if (changesSchema(action))
        static_cast<SqliteConnection *>(connection)->schemaStatement_ = true;
    return SQLITE_OK;
}

void SqliteConnection::tellSchemaChange(int code)
{
    if (code == SQLITE_DONE && schemaStatement_ && schemaChange_)
        schemaChange_();
}

bool SqliteConnection::inTransaction() const { return api_->get_autocommit(db_) == 0; }

bool SqliteConnection::announce(sqlite3_stmt *statement, const QByteArray &sql,
                                const std::vector<DatabaseValue> &values, bool wasOpen)
{
    committed_ = false; // what the statement about to run commits, if anything
    if (!watch_ || api_->stmt_readonly(statement) != 0)
        return false;
    watch_->sending(QString::fromUtf8(sql).trimmed(), values, wasOpen);
    return true;
}

// A statement that writes nothing itself and leaves a transaction open began it; any statement
// after which none is open where one was ended it.
void SqliteConnection::afterRun(bool announced, bool wasOpen, int code)
{
    if (!watch_)
        return;
    const bool open = inTransaction();
    if (announced)
        watch_->sent(code, open);
    if (!wasOpen && open && !announced)
        watch_->began();
    else if (wasOpen && !open)
        watch_->ended(code == SQLITE_DONE && committed_);
}

bool SqliteConnection::describe(const QString &sql, StatementTraits &traits)
{
    if (!db_)
        return fail(notOpenCode, notOpenMessage());
    changes_ = 0;
    const QByteArray text = storedBytes(sql);
    Statement statement(*api_);
    if (api_->prepare_v2(db_, text.constData(), int(text.size()), statement.out(), nullptr) != SQLITE_OK)
        return failFromHandle();
    if (!statement.get())
        return fail(SQLITE_MISUSE, QStringLiteral("The query holds no statement."));
    traits.readOnly = api_->stmt_readonly(statement.get()) != 0;
    traits.columns = api_->column_count(statement.get());
    // A "?NNN" leaves the numbers below it nameless: the first name there is, else "?".
    const int parameters = api_->bind_parameter_count(statement.get());
    traits.parameter = parameters > 0 ? QStringLiteral("?") : QString();
    for (int i = 1; i <= parameters; ++i)
        if (const char *name = api_->bind_parameter_name(statement.get(), i)) {
            traits.parameter = QString::fromUtf8(name);
            break;
        }
    return succeed();
}
// The statement just stepped changed rows of its own only when the connection's total moved:
// sqlite3_changes keeps the last INSERT, UPDATE or DELETE's count through other statements.
void SqliteConnection::countChanges(int totalBefore)
{
    if (api_->total_changes(db_) != totalBefore)
        changes_ += api_->changes(db_);
}

bool SqliteConnection::succeed()
{
    code_ = 0;
    message_.clear();
    return true;
}

bool SqliteConnection::fail(int code, const QString &message)
{
    code_ = code & 0xff; // extended result codes reduced to their primary code
    message_ = message;
    return false;
}

bool SqliteConnection::failFromHandle()
{
    if (!db_)
        return fail(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
    int code = api_->errcode(db_);
    fail(code == SQLITE_OK ? SQLITE_ERROR : code, QString::fromUtf8(api_->errmsg(db_)));
    return explain(cause_.Explain(code_));
}

bool SqliteConnection::explain(const QString &cause)
{
    if (!cause.isEmpty())
        message_ += QStringLiteral(" (") + cause + QLatin1Char(')');
    return false;
}

} // namespace platform
