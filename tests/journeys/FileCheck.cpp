/*
 * Each check opens its own connection to the database file, runs its SQL through one shared row
 * reader and closes the connection when it returns, so no state passes from one check to the next.
 * Results come back as plain strings that a test can compare directly. A failed open or prepare is
 * recorded as a non-fatal test failure and the journey carries on, with the reader giving an empty
 * list when the prepare fails.
 */
#include "journeys/FileCheck.h"

#include "platform/text/SqlText.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// A read-only connection of its own, closed when the check ends.
class SecondConnection {
public:
    explicit SecondConnection(const QString &path)
    {
        // SQLite normally sets the handle even when the open fails, so its error text can be read
        // here and the destructor still has a handle to close.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(db_);
        // The program may be writing the file just now: wait for its lock as any reader would.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~SecondConnection() { sqlite3_close(db_); }
    // A copy would hold the same handle and close it a second time.
    SecondConnection(const SecondConnection &) = delete;
    SecondConnection &operator=(const SecondConnection &) = delete;

    // Each row's values joined by "|"; with `typed`, each value is followed by ":" and its
    // storage class.
    QStringList rows(const QString &sql, bool typed = false) const
    {
        QStringList out;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db_);
            return out;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                values << valueText(statement, c, typed);
            out << values.join(QLatin1Char('|'));
        }
        // The statement must be finalized before the destructor runs, as sqlite3_close refuses a
        // connection that still has statements.
        sqlite3_finalize(statement);
        return out;
    }

private:
    static QString valueText(sqlite3_stmt *statement, int c, bool typed)
    {
        // Indexed by SQLite's own type codes, which run from 1 (integer) to 5 (null), so slot 0 is
        // only padding.
        static const char *const kinds[] = {"", "integer", "real", "text", "blob", "null"};
        // Read before the value is fetched as text, since that conversion can leave the reported
        // type undefined.
        const int type = sqlite3_column_type(statement, c);
        QString text;
        if (type == SQLITE_NULL)
            text = QStringLiteral("<null>");
        else if (type == SQLITE_BLOB)
            text = QStringLiteral("x'%1'").arg(
                QString::fromLatin1(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, c)),
                                               sqlite3_column_bytes(statement, c))
                                        .toHex()));
        else
            text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                                     sqlite3_column_bytes(statement, c));
        return typed ? text + QLatin1Char(':') + QLatin1String(kinds[type]) : text;
    }

    sqlite3 *db_ = nullptr;
};

} // namespace

namespace FileCheck {

QString integrity(const QString &path)
{
    const QStringList found = SecondConnection(path).rows(QStringLiteral("PRAGMA integrity_check"));
    return found.isEmpty() ? QStringLiteral("<no answer>") : found.first();
}

QStringList foreignKeyProblems(const QString &path)
{
    return SecondConnection(path).rows(QStringLiteral("PRAGMA foreign_key_check"));
}

QStringList rows(const QString &path, const QString &sql) { return SecondConnection(path).rows(sql); }

QStringList schemaTexts(const QString &path)
{
    // Automatic indexes store no SQL, and joining NULL with || would turn the whole line into
    // NULL; ifnull keeps the type and name.
    return rows(path, QStringLiteral("SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_master ORDER "
                                     "BY name"));
}

QStringList typedRows(const QString &path, const QString &table)
{
    const SecondConnection db(path);
    // A WITHOUT ROWID table has no rowid column, so ordering by it would make the prepare fail.
    const bool withoutRowid =
        !db.rows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = %1 AND sql LIKE '%WITHOUT ROWID%'")
                     .arg(platform::quoteLiteral(table)))
             .isEmpty();
    const QString order = withoutRowid ? QString() : QStringLiteral(" ORDER BY rowid");
    // Both values go in with one arg call, so a table name that itself contains "%2" is left
    // alone.
    return db.rows(QStringLiteral("SELECT * FROM %1%2").arg(platform::quoteIdentifier(table), order), true);
}

QStringList schema(const QString &path)
{
    return SecondConnection(path).rows(QStringLiteral("SELECT type || ' ' || name || ' on ' || tbl_name FROM "
                                                      "sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY 1"));
}

QString createText(const QString &path, const QString &name)
{
    const QStringList found = SecondConnection(path).rows(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE name = %1").arg(platform::quoteLiteral(name)));
    // An object that exists without stored SQL gives "<null>" from the row reader, which keeps it
    // distinct from an absent one.
    return found.isEmpty() ? QStringLiteral("<none>") : found.first();
}

} // namespace FileCheck
