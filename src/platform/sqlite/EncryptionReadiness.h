#pragma once
// What of a plain database file the SQLCipher library would fail on once the file is encrypted.
// SQLCipher 3 carries an older SQLite than the system's: it has no fts5 module, and it cannot
// parse newer SQL (window functions, generated columns, STRICT tables). A schema entry it
// cannot parse makes the whole encrypted file unreadable to it; a virtual table whose module it
// lacks, a view calling a function it lacks, or a table whose triggers write such a table only
// stop working there.
//
// The file's schema is replayed, entry by entry, into an empty in-memory database of SQLCipher:
// what does not get created there is unreadable; then every view is prepared, and every table's
// insert, update and delete (which compiles its triggers), and what does not prepare will not work.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace platform {

class SqliteConnection;

class EncryptionReadiness {
public:
    // Reads the schema of the plain file at `path` (with the system SQLite) and tries it on
    // SQLCipher. error() is set when either could not be done.
    static EncryptionReadiness of(const QString &path);

    // The objects SQLCipher cannot read, each with its reason: `view "w" (near "(": syntax error)`.
    const QStringList &unreadable() const { return unreadable_; }
    // What will fail in the encrypted file, each with its reason.
    const QStringList &unusable() const { return unusable_; }
    const QString &error() const { return error_; }

    // The refusal naming every unreadable object in one message; empty when there is none.
    QString refusal() const;
    // The question that names what will not work or cannot be kept (the page size) and asks
    // whether to encrypt all the same; empty when everything works and is kept.
    QString question() const;

private:
    void replay(SqliteConnection &file, SqliteConnection &probe);
    void tryUses(SqliteConnection &probe);
    void comparePageSizes(SqliteConnection &file, SqliteConnection &probe);

    QStringList unreadable_;
    QStringList unusable_;
    QString error_;
    QString pageSizeLost_;
};

} // namespace platform
