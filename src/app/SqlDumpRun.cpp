#include "app/SqlDumpRun.h"

#include "platform/AtomicWriter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>

#include <sqlite3.h>

namespace {
constexpr qsizetype tailSize = 64 * 1024;
// The program reads at most 50 arguments of a dot command and silently drops the rest, so
// longer table lists are split over several ".dump" commands (each a transaction of its own).
constexpr qsizetype tablesPerDumpCommand = 40;
} // namespace

SqlDumpRun::SqlDumpRun()
{
    shell_.DataAvailable = [this] { takeOutput(); };
    shell_.Completed = [this] { completed(); };
}

SqlDumpRun::~SqlDumpRun()
{
    shell_.DataAvailable = nullptr;
    shell_.Completed = nullptr;
    shell_.Close();
}

QString SqlDumpRun::suggestedName(const QString &databaseName)
{
    const qsizetype dot = databaseName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? databaseName : databaseName.left(dot)) + QStringLiteral(".sql");
}

QString &SqlDumpRun::program()
{
    static QString name = QStringLiteral("sqlite3");
    return name;
}

// The database path is made absolute, so it never starts with "-" and cannot be taken for an
// option; -init /dev/null keeps the user's ~/.sqliterc from changing the dump's form, and
// -readonly keeps a dump from changing (or creating) the database.
QStringList SqlDumpRun::arguments(const QString &databasePath, const QStringList &tables,
                                  const QStringList &ownObjects)
{
    QStringList args{QStringLiteral("-batch"), QStringLiteral("-init"), QStringLiteral("/dev/null"),
                     QStringLiteral("-readonly"), QFileInfo(databasePath).absoluteFilePath()};
    if (tables.isEmpty())
        return args << QStringLiteral(".dump");
    const QStringList names = tables + ownObjects;
    for (qsizetype first = 0; first < names.size(); first += tablesPerDumpCommand) {
        QString command = QStringLiteral(".dump");
        for (const QString &table : names.mid(first, tablesPerDumpCommand))
            command += QLatin1Char(' ') + dumpPatternArgument(table);
        args << command;
    }
    return args;
}

// First the LIKE escapes (backslash, "%" and "_"), then the dot command's own: inside double
// quotes it resolves backslash escapes, so backslashes, quotes and line breaks are escaped
// once more.
QString SqlDumpRun::dumpPatternArgument(const QString &table)
{
    QString pattern;
    for (const QChar c : table) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    QString quoted = QStringLiteral("\"");
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            quoted += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            quoted += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            quoted += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            quoted += QStringLiteral("\\t");
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// Read-only, through a connection of its own: the dump itself runs in another process.
// Identifiers compare as SQLite compares them (ASCII case ignored), since a trigger keeps its
// table's name as its CREATE statement spelt it.
QStringList SqlDumpRun::ownObjectsOf(const QString &databasePath, const QStringList &tables)
{
    QStringList objects;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return objects;
    }
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT name FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT NULL "
                       "AND tbl_name = ?1 COLLATE NOCASE ORDER BY rowid",
                       -1, &query, nullptr);
    for (const QString &table : tables) {
        const QByteArray name = table.toUtf8();
        sqlite3_reset(query);
        sqlite3_bind_text(query, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(query) == SQLITE_ROW)
            objects << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query, 0)),
                                         sqlite3_column_bytes(query, 0));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return objects;
}

bool SqlDumpRun::Start(const QString &databasePath, const QString &targetPath, const QStringList &tables)
{
    if (running_) {
        Error = QStringLiteral("A dump is still running.");
        return false;
    }
    if (!QFileInfo(databasePath).isFile()) {
        Error = QStringLiteral("The database file does not exist: ") + databasePath;
        return false;
    }
    Error.clear();
    writeFailed_ = false;
    tail_.clear();
    target_ = std::make_unique<QSaveFile>(targetPath);
    if (!target_->open(QIODevice::WriteOnly)) {
        Error = target_->errorString();
        target_.reset();
        return false;
    }
    running_ = true;
    const QStringList ownObjects = tables.isEmpty() ? QStringList() : ownObjectsOf(databasePath, tables);
    if (!shell_.Start(program(), arguments(databasePath, tables, ownObjects))) {
        running_ = false;
        Error = shell_.ErrorMessage();
        target_.reset(); // discards the temporary file
        return false;
    }
    return true;
}

void SqlDumpRun::Cancel()
{
    shell_.Close();
    target_.reset(); // discards the temporary file
    running_ = false;
}

void SqlDumpRun::takeOutput()
{
    const QByteArray bytes = shell_.ReadAll();
    tail_ = (tail_ + bytes).right(tailSize);
    if (target_ && !writeFailed_ && target_->write(bytes) != bytes.size())
        writeFailed_ = true;
}

void SqlDumpRun::completed()
{
    running_ = false;
    const QString errors = shell_.ErrorOutput().trimmed();
    if (shell_.ExitCode() != 0 || !errors.isEmpty()) {
        fail(errors.isEmpty() ? QStringLiteral("sqlite3 ended with exit code %1").arg(shell_.ExitCode()) : errors);
        return;
    }
    if (const QString incomplete = incompleteDump(); !incomplete.isEmpty()) {
        fail(incomplete);
        return;
    }
    if (QString reason; !platform::commitAtomicWriter(*target_, writeFailed_, &reason)) {
        fail(reason);
        return;
    }
    target_.reset();
    if (Finished)
        Finished(true);
}

QString SqlDumpRun::incompleteDump() const
{
    if (tail_.trimmed().endsWith("COMMIT;"))
        return QString();
    const QString text = QString::fromUtf8(tail_);
    static const QRegularExpression reported(QStringLiteral("/\\*+ ERROR: (.*?) \\*+/"));
    QRegularExpressionMatch match = reported.match(text);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("the dump is incomplete");
}

void SqlDumpRun::fail(const QString &reason)
{
    Error = reason;
    target_.reset(); // the temporary file goes, the target stays as it was
    if (Finished)
        Finished(false);
}
