#pragma once
// Rewrites a database file with another key, or without one: SQLCipher copies the file into a
// new file beside it (ATTACH ... KEY, then sqlcipher_export), the copy is opened with its new
// key and compared with the original (schema entries, the rows of every table, and the header's
// user_version, application_id and journal mode, which the copy keeps), and only
// then is it renamed over the original, an atomic replacement. Whatever fails, the original
// is untouched and the copy removed, so there is never a half-converted file.
//
// The original stays exclusively locked from the first read until the copy has replaced it, so
// no other program can write a change the copy would miss; when another program is writing
// (or has the file open in WAL mode) the conversion refuses and says the file is in use.
// The copy (".NAME.XXXXXX") is readable by its owner only until it replaces the file. A killed
// conversion can leave it beside the file: every conversion is recorded in the program's data
// folder (ConversionRecord), and the next start deletes the copies of those that did not
// finish; removeLeftovers, called whenever the file has been opened, deletes such copies too.
//
// The caller closes its own connection to the file first: two SQLite libraries in one process
// must never hold the same file open (each would drop the other's POSIX locks).
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

class SqliteConnection;

class DatabaseConversion {
public:
    // `oldKey` opens the file as it is (empty for a plain file); `newKey` is the key of the
    // result (empty for a plain file).
    DatabaseConversion(QString path, QByteArray oldKey, QByteArray newKey);
    // The keys' bytes are overwritten before their memory goes back.
    ~DatabaseConversion();
    DatabaseConversion(const DatabaseConversion &) = delete;
    DatabaseConversion &operator=(const DatabaseConversion &) = delete;

    // Converts the file. `beforeReplacing`, when set, runs after the copy has been verified;
    // returning false abandons the conversion there (a seam for tests).
    bool run(const std::function<bool()> &beforeReplacing = {});

    // Deletes what a killed conversion of `path` left beside it: copies named ".NAME.XXXXXX" and
    // their journals. Call it only after the file itself could be read: a running conversion
    // holds an exclusive lock on the file from start to end, so then none is running.
    static void removeLeftovers(const QString &path);

    int code() const { return code_; }
    const QString &message() const { return message_; }

private:
    struct HeaderFields {
        int64_t userVersion = 0;
        int64_t applicationId = 0;
        QString journalMode;
        int64_t pageSize = 0;
        int64_t autoVacuum = 0; // 0 none, 1 full, 2 incremental
    };

    bool convert(const std::function<bool()> &beforeReplacing);
    bool lockSource(SqliteConnection &source);
    bool reserveCopy();
    bool writeCopy(SqliteConnection &source, QStringList &sourceContents);
    bool verifyCopy(const QStringList &sourceContents);
    bool replaceOriginal();
    void removeCopy();
    std::optional<QStringList> contents(SqliteConnection &connection);
    static std::optional<HeaderFields> headerFields(SqliteConnection &connection);
    bool fail(int code, const QString &message);
    bool failWith(const SqliteConnection &connection);

    QString path_;
    QString copyPath_;
    QByteArray oldKey_;
    QByteArray newKey_;
    int code_ = 0;
    QString message_;
};

} // namespace platform
