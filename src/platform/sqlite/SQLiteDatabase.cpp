#include "platform/sqlite/SQLiteDatabase.h"

#include "platform/sqlite/DatabaseConversion.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/FieldTypes.h"
#include "platform/sqlite/SQLCipher.h"
#include "platform/text/SqlText.h"
#include "platform/sqlite/SqliteApi.h"
#include "platform/memory/SecretMemory.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/StatementWatch.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <utility>

namespace platform {

SQLiteDatabase::SQLiteDatabase() = default;
// The key is kept for the object's life (a conversion reopens the file with it, a dump hands
// it on) and wiped with it.
SQLiteDatabase::~SQLiteDatabase()
{
    connection_.reset();
    StatementWatch::forget(*this);
    SecretMemory::Wipe(EncryptionKey);
}

bool SQLiteDatabase::IsConnected() const { return connection_ && connection_->isOpen(); }

bool SQLiteDatabase::InTransaction() const
{
    return IsConnected() && !connection_->api().get_autocommit(connection_->handle());
}

sqlite3 *SQLiteDatabase::handle() const
{
    if (!IsConnected() || &connection_->api() != &SqliteApi::system())
        return nullptr;
    return connection_->handle();
}

bool SQLiteDatabase::Connect() { return open(false); }

bool SQLiteDatabase::CreateDatabaseFile()
{
    const bool isNew = !QFileInfo::exists(DatabaseFile);
    if (!open(true))
        return false;
    // Write the file's first page now, so a new file is a database (and an encrypted one is
    // encrypted) from the start rather than an empty file any key would open.
    if (isNew && !connection_->execute(QStringLiteral("PRAGMA user_version = 0"))) {
        report(*connection_);
        connection_->close();
        QFile::remove(DatabaseFile);
        return false;
    }
    return true;
}

// Opens DatabaseFile through the library its key calls for: SQLCipher when a key is set,
// the system SQLite otherwise.
bool SQLiteDatabase::open(bool create)
{
    Close();
    if (DatabaseFile.isEmpty()) {
        setError(SQLITE_CANTOPEN, QStringLiteral("No database file is set."));
        return false;
    }
    const SqliteApi *api = &SqliteApi::system();
    if (!EncryptionKey.isEmpty()) {
        api = SQLCipher::api();
        if (!api) {
            setError(SQLITE_ERROR, QStringLiteral("Encrypted databases need the SQLCipher library, which could not be "
                                                  "loaded: %1")
                                       .arg(SQLCipher::loadError()));
            return false;
        }
    }
    if (!EncryptionKey.isEmpty())
        SecretMemory::KeepOutOfDumps(); // before the first decrypted page is read
    auto connection = std::make_unique<SqliteConnection>(*api);
    const auto mode = create ? SqliteConnection::OpenMode::Create : SqliteConnection::OpenMode::Existing;
    QByteArray key = EncryptionKey.toUtf8();
    const bool opened = connection->open(DatabaseFile, key, mode);
    SecretMemory::Wipe(key); // the library keeps a copy of its own
    if (!opened)
        return report(*connection);
    // The file could be read, so no conversion holds it: a copy beside it is one a killed
    // conversion left (perhaps decrypted).
    DatabaseConversion::removeLeftovers(DatabaseFile);
    connection_ = std::move(connection);
    connection_->setWatch(StatementWatch::of(*this));
    connection_->setSchemaChange([this] {
        if (SchemaChanged)
            SchemaChanged();
    });
    return report(*connection_);
}

void SQLiteDatabase::Close()
{
    connection_.reset();
    clearError();
}

bool SQLiteDatabase::requireConnection()
{
    if (IsConnected())
        return true;
    setError(SqliteConnection::notOpenCode, SqliteConnection::notOpenMessage());
    return false;
}

bool SQLiteDatabase::report(const SqliteConnection &connection)
{
    setError(connection.code(), connection.message());
    if (connection.code() == SQLITE_FULL || connection.code() == SQLITE_IOERR)
        rollBackAfterWriteFailure();
    return connection.code() == 0;
}

// A write that failed on a full disk or with an I/O error leaves the file grown, its journal
// beside it, until a later statement: SQLite's advice is a rollback at once. Without an open
// transaction left, a read makes SQLite play a journal it could not play back on the way.
void SQLiteDatabase::rollBackAfterWriteFailure()
{
    const QString failure = ErrorMessage();
    const int64_t code = ErrorCode();
    if (InTransaction()) {
        connection_->execute(QStringLiteral("ROLLBACK"));
        setError(code, failure + QStringLiteral(" (the open transaction was rolled back: the changes since the last "
                                                "commit are undone)"));
    } else {
        connection_->select(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"));
        setError(code, failure);
    }
}

void SQLiteDatabase::SQLExecute(const QString &statement)
{
    if (requireConnection()) {
        connection_->execute(statement);
        report(*connection_);
    }
}

RecordSetRef SQLiteDatabase::SQLSelect(const QString &query)
{
    if (!requireConnection())
        return nullptr;
    RecordSetRef rows = connection_->select(query);
    report(*connection_);
    return rows;
}

RecordSetRef SQLiteDatabase::SQLSelectEach(const QString &query, RowSink &sink)
{
    if (!requireConnection())
        return nullptr;
    RecordSetRef header = connection_->select(query, {}, &sink);
    report(*connection_);
    return header;
}

void SQLiteDatabase::SQLExecute(const QString &statement, const std::vector<DatabaseValue> &values)
{
    SQLSelect(statement, values);
}

RecordSetRef SQLiteDatabase::SQLSelect(const QString &query, const std::vector<DatabaseValue> &values)
{
    if (!requireConnection())
        return nullptr;
    RecordSetRef rows = connection_->select(query, values);
    report(*connection_);
    return rows;
}

void SQLiteDatabase::Commit() { SQLExecute(QStringLiteral("COMMIT")); }

void SQLiteDatabase::Rollback() { SQLExecute(QStringLiteral("ROLLBACK")); }

void SQLiteDatabase::InsertRecord(const QString &table, const DatabaseRecord &record)
{
    if (!requireConnection())
        return;
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    std::vector<DatabaseValue> values;
    if (record.columns().empty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList names, placeholders;
        for (const DatabaseRecord::NamedValue &column : record.columns()) {
            names.append(quoteIdentifier(column.first));
            placeholders.append(QStringLiteral("?"));
            values.push_back(column.second);
        }
        sql +=
            QStringLiteral(" (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
    }
    connection_->select(sql, values);
    report(*connection_);
}

RecordSetRef SQLiteDatabase::TableSchema() { return SQLSelect(userTablesQuery()); }

RecordSetRef SQLiteDatabase::FieldSchema(const QString &table)
{
    RecordSetRef info = SQLSelect(tableInfoQuery(table));
    if (!info)
        return nullptr;
    return FieldTypes::fieldSchemaFromTableInfo(*info);
}

int64_t SQLiteDatabase::LastRowID()
{
    if (!requireConnection())
        return 0;
    clearError();
    return connection_->api().last_insert_rowid(connection_->handle());
}

std::optional<StatementTraits> SQLiteDatabase::Describe(const QString &statement)
{
    if (!requireConnection())
        return std::nullopt;
    StatementTraits traits;
    const bool prepared = connection_->describe(statement, traits);
    report(*connection_);
    if (!prepared)
        return std::nullopt;
    return traits;
}

int64_t SQLiteDatabase::Changes() const { return connection_ ? connection_->changes() : 0; }

void SQLiteDatabase::Encrypt(const QString &key) { convert(key); }

void SQLiteDatabase::Decrypt() { convert(QString()); }

// Converts the open file to `newKey` (empty: plain). The connection is closed during the
// conversion (two SQLite libraries must not hold one file) and reopened afterwards, on the
// new file with the new key, or on the untouched original when anything failed.
void SQLiteDatabase::convert(const QString &newKey)
{
    if (!requireConnection())
        return;
    if (!connection_->api().get_autocommit(connection_->handle())) {
        setError(SQLITE_BUSY,
                 QStringLiteral("Commit or roll back the open transaction before changing the encryption."));
        return;
    }
    if (newKey.isEmpty() && EncryptionKey.isEmpty()) {
        clearError(); // already plain
        return;
    }
    connection_.reset();
    DatabaseConversion conversion(DatabaseFile, EncryptionKey.toUtf8(), newKey.toUtf8());
    const bool converted = conversion.run(beforeReplacingFile);
    if (converted) {
        QString replaced = std::exchange(EncryptionKey, newKey);
        SecretMemory::Wipe(replaced);
    }
    const bool reopened = Connect();
    if (!converted)
        setError(conversion.code(), conversion.message());
    else if (!reopened)
        setError(ErrorCode(),
                 QStringLiteral("The database was converted but could not be opened again: %1").arg(ErrorMessage()));
}

bool SQLiteDatabase::TakesReturning() const
{
    if (!connection_)
        return false;
    const QStringList parts = QString::fromLatin1(connection_->api().libversion()).split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    return major > 3 || (major == 3 && parts.value(1).toInt() >= 35);
}

void SQLiteDatabase::Interrupt()
{
    if (IsConnected())
        connection_->api().interrupt(connection_->handle());
}

QString SQLiteDatabase::LibraryVersion() { return QString::fromLatin1(SqliteApi::system().libversion()); }

} // namespace platform
