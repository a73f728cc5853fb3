#pragma once
// A local SQLite database file, as the runtime's SQLiteDatabase: open or create the file in
// DatabaseFile (with EncryptionKey for an encrypted file), run statements, read schemas,
// encrypt and decrypt. Connections are opened defensively: SQLITE_DBCONFIG_DEFENSIVE,
// trusted_schema off, extension loading off, and a busy timeout.
#include "platform/Database.h"

#include <QtCore/QString>

struct sqlite3;

namespace platform {

class SQLiteDatabase : public Database {
public:
    SQLiteDatabase();
    ~SQLiteDatabase() override;
    SQLiteDatabase(const SQLiteDatabase &) = delete;
    SQLiteDatabase &operator=(const SQLiteDatabase &) = delete;

    // The file to open or create (absolute path).
    QString DatabaseFile;
    // Key of an encrypted file; empty for a plain one.
    QString EncryptionKey;

    bool Connect() override;
    // Creates the file (it must not exist yet) and connects to it.
    bool CreateDatabaseFile();
    void Close() override;
    void SQLExecute(const QString &statement) override;
    RecordSetRef SQLSelect(const QString &query) override;
    void Commit() override;
    void Rollback() override;
    void InsertRecord(const QString &table, const DatabaseRecord &record) override;
    RecordSetRef TableSchema() override;
    RecordSetRef FieldSchema(const QString &table) override;
    int64_t LastRowID() override;

    // Encrypts the open file with `key` / removes its encryption, replacing the file only
    // after the converted copy has been written completely and opened with the new key.
    void Encrypt(const QString &key);
    void Decrypt();
    static QString LibraryVersion();

    bool IsConnected() const { return handle_ != nullptr; }
    // The open connection (null when closed), for the few callers that need SQLite itself.
    sqlite3 *handle() const { return handle_; }

private:
    sqlite3 *handle_ = nullptr;
    bool encrypted_ = false;
};

} // namespace platform
