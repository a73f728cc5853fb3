/*
 * Hands an exported file to an outside reader, python3 or the sqlite3 program, and turns what it
 * read into lists of texts. Python's rows come back as JSON on its output, while sqlite3 imports
 * into a database file that tableRows() then opens. Failures take the same shape as data, so a
 * test comparing rows shows the reason.
 */
#include "support/ExportReadBack.h"

#include <sqlite3.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>

namespace ExportReadBack {

namespace {

QList<QStringList> failure(const QString &what) { return {QStringList{QStringLiteral("<error: ") + what + '>'}}; }

// The reader runs as its own program so that it is the standard module, not ours.
const char *const kPythonReader = R"(
import csv, json, sys
path, sep = sys.argv[1], sys.argv[2]
with open(path, newline='', encoding='utf-8', errors='strict') as f:
    rows = list(csv.reader(f, delimiter=sep, strict=True))
json.dump(rows, sys.stdout)
)";

QList<QStringList> tableRows(const QString &database)
{
    sqlite3 *db = nullptr;
    QList<QStringList> rows;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return failure(QStringLiteral("cannot open ") + database);
    }
    sqlite3_stmt *select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM imported ORDER BY rowid", -1, &select, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        rows = failure(QString::fromUtf8(sqlite3_errmsg(db)));
    } else {
        QStringList names;
        for (int j = 0; j < sqlite3_column_count(select); ++j)
            names << QString::fromUtf8(sqlite3_column_name(select, j));
        rows << names;
        while (sqlite3_step(select) == SQLITE_ROW) {
            QStringList row;
            for (int j = 0; j < sqlite3_column_count(select); ++j) {
                // The text is fetched before its byte count, so the count is that of the UTF-8
                // form. NULL becomes "<null>" to tell it from an empty text.
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(select, j));
                row << (text ? QString::fromUtf8(text, sqlite3_column_bytes(select, j)) : QStringLiteral("<null>"));
            }
            rows << row;
        }
    }
    // Finalized first, as a connection with a live statement refuses to close.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// Keeps a path with spaces one argument: a"b.csv becomes "a\"b.csv".
QString sqlite3Literal(const QString &text) { return '"' + QString(text).replace('"', QStringLiteral("\\\"")) + '"'; }

} // namespace

QList<QStringList> withPythonCsv(const QString &file, QChar separator)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kPythonReader), file, QString(separator)});
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return failure(QString::fromUtf8(python.readAllStandardError()).trimmed());
    QList<QStringList> rows;
    // json.dump escapes non-ASCII characters by default, so Python's output encoding does not
    // matter.
    for (const QJsonValue &record : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList row;
        for (const QJsonValue &field : record.toArray())
            row << field.toString();
        rows << row;
    }
    return rows;
}

QList<QStringList> withSqlite3Import(const QString &file, QChar separator, const QString &scratch)
{
    // Any separator but a comma takes the tabs mode.
    const QString commands = separator == QChar(',')
                                 ? QStringLiteral(".import --csv %1 imported\n").arg(sqlite3Literal(file))
                                 : QStringLiteral(".mode tabs\n.import %1 imported\n").arg(sqlite3Literal(file));
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), scratch});
    sqlite3.write(commands.toUtf8());
    // The end of input makes sqlite3 quit; without it the wait would run its full 20 s.
    sqlite3.closeWriteChannel();
    if (!sqlite3.waitForFinished(20000))
        return failure(QStringLiteral("the sqlite3 program did not finish"));
    const QString errors = QString::fromUtf8(sqlite3.readAllStandardError()).trimmed();
    // .import only reports a record with too few fields on the error output and fills it with
    // NULL, so the exit code alone would miss it.
    if (sqlite3.exitCode() != 0 || !errors.isEmpty())
        return failure(errors);
    return tableRows(scratch);
}

} // namespace ExportReadBack
