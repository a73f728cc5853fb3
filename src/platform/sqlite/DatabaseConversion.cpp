#include "platform/sqlite/DatabaseConversion.h"

#include "platform/sqlite/ConversionRecord.h"
#include "platform/sqlite/EncryptionReadiness.h"
#include "platform/sqlite/SQLCipher.h"
#include "platform/memory/SecretMemory.h"
#include "platform/text/SqlText.h"
#include "platform/sqlite/SqliteApi.h"
#include "platform/sqlite/SqliteConnection.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

DatabaseValue bytesValue(const QByteArray &bytes)
{
    DatabaseValue v;
    v.type = ValueType::Text;
    v.bytes = bytes;
    return v;
}

// Makes a rename in `folder` durable: without this a crash could bring back the old entry.
void syncFolder(const QString &folder)
{
    int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

DatabaseConversion::DatabaseConversion(QString path, QByteArray oldKey, QByteArray newKey)
    : path_(std::move(path)), oldKey_(std::move(oldKey)), newKey_(std::move(newKey))
{
    if (!oldKey_.isEmpty() || !newKey_.isEmpty())
        SecretMemory::KeepOutOfDumps();
}

DatabaseConversion::~DatabaseConversion()
{
    SecretMemory::Wipe(oldKey_);
    SecretMemory::Wipe(newKey_);
}

// Every failure leaves the file as it was; the message says so, and names a full disk plainly.
bool DatabaseConversion::run(const std::function<bool()> &beforeReplacing)
{
    if (convert(beforeReplacing))
        return true;
    // The export reports a full disk as an error of its own, with SQLite's text.
    if (code_ == SQLITE_FULL || message_.contains(QLatin1String("disk is full")))
        message_ = QStringLiteral("There is no room on the disk for the converted copy (%1)").arg(message_);
    if (!message_.contains(QLatin1String("left unchanged")))
        message_ += QStringLiteral("; the database file was left unchanged.");
    return false;
}

bool DatabaseConversion::convert(const std::function<bool()> &beforeReplacing)
{
    if (!SQLCipher::api())
        return fail(SQLITE_ERROR,
                    QStringLiteral("Encryption needs the SQLCipher library, which could not be loaded: %1")
                        .arg(SQLCipher::loadError()));
    // SQLCipher would take a schema it cannot parse for a damaged file: such a file is refused
    // before anything is done, with every entry it cannot read named.
    if (oldKey_.isEmpty() && !newKey_.isEmpty())
        if (const QString refusal = EncryptionReadiness::of(path_).refusal(); !refusal.isEmpty())
            return fail(SQLITE_ERROR, refusal);
    // Held open until the copy has replaced the file: its exclusive lock keeps every other
    // program from writing a change that the copy would not hold.
    SqliteConnection source(*SQLCipher::api());
    if (!lockSource(source))
        return false;
    removeLeftovers(path_);
    if (!reserveCopy())
        return false;
    // Recorded before anything is written into the copy; the record goes after the copy has
    // gone or replaced the file (it is declared before `done`, so it outlives removeCopy).
    ConversionRecord record;
    if (!record.begin(path_, copyPath_)) {
        removeCopy();
        return fail(SQLITE_CANTOPEN, QStringLiteral("The conversion cannot be recorded in the program's data folder "
                                                    "(%1); the database file was left unchanged.")
                                         .arg(record.error()));
    }
    QStringList sourceContents;
    bool done =
        writeCopy(source, sourceContents) && verifyCopy(sourceContents) &&
        (!beforeReplacing || beforeReplacing() ||
         fail(SQLITE_ABORT, QStringLiteral("The conversion was stopped; the database file was left unchanged."))) &&
        replaceOriginal();
    if (!done)
        removeCopy();
    return done;
}

// Creates the (empty) file the copy is written into, beside the original so that the final
// rename stays within one file system; owner-only until it takes the original's place.
bool DatabaseConversion::reserveCopy()
{
    const QFileInfo original(path_);
    QTemporaryFile copy(original.dir().filePath(QLatin1Char('.') + original.fileName() + QStringLiteral(".XXXXXX")));
    copy.setAutoRemove(false);
    if (!copy.open())
        return fail(
            SQLITE_CANTOPEN,
            QStringLiteral("The converted copy cannot be written beside the database: %1").arg(copy.errorString()));
    copyPath_ = copy.fileName();
    copy.close();
    // The copy stays readable by its owner only (as the temporary file is made) until it
    // replaces the original: a decrypted copy must never be readable by others.
    return true;
}

// Opens the file and takes an exclusive lock on it that lasts until the connection closes
// (exclusive locking mode keeps a lock once taken). Another program in the middle of a write,
// or with the file open in WAL mode, makes this fail: the file is in use, nothing is done.
// A hot journal left by a crashed writer is rolled back on the way; a write-ahead log is
// checkpointed into the file and emptied, so nothing but the file itself holds the content.
bool DatabaseConversion::lockSource(SqliteConnection &source)
{
    if (!source.open(path_, oldKey_, SqliteConnection::OpenMode::ExistingUnread))
        return failWith(source);
    const bool locked = source.execute(QStringLiteral("PRAGMA main.locking_mode = EXCLUSIVE")) &&
                        source.execute(QStringLiteral("BEGIN EXCLUSIVE")) && source.execute(QStringLiteral("COMMIT"));
    if (!locked) {
        if (source.code() == SQLITE_BUSY || source.code() == SQLITE_LOCKED)
            return fail(SQLITE_BUSY, QStringLiteral("The database is in use by another program; "
                                                    "the database file was left unchanged."));
        return failWith(source);
    }
    RecordSetRef mode = source.select(QStringLiteral("PRAGMA main.journal_mode"));
    if (!mode)
        return failWith(source);
    if (!mode->EOF_() && mode->IdxField(1).StringValue().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
        RecordSetRef checkpoint = source.select(QStringLiteral("PRAGMA main.wal_checkpoint(TRUNCATE)"));
        if (!checkpoint)
            return failWith(source);
        if (checkpoint->EOF_() || checkpoint->IdxField(1).IntegerValue() != 0)
            return fail(SQLITE_BUSY, QStringLiteral("The database is in use by another program; "
                                                    "the database file was left unchanged."));
    }
    return true;
}

bool DatabaseConversion::writeCopy(SqliteConnection &source, QStringList &sourceContents)
{
    std::optional<QStringList> before = contents(source);
    if (!before)
        return failWith(source);
    sourceContents = *before;
    std::optional<HeaderFields> header = headerFields(source);
    if (!header)
        return failWith(source);
    // The key is bound, never written into the statement text. An empty key attaches a plain file.
    // The export copies the schema and the rows only: what the file's header says of it (its
    // owner application, its schema version, write-ahead logging) is carried over here.
    // The copy is empty until the export: its page size (a plain copy's; an encrypted one has
    // the page size SQLCipher opens it with) and its auto_vacuum are set while they still can be.
    bool written = source.select(QStringLiteral("ATTACH DATABASE ?1 AS converted KEY ?2"),
                                 {bytesValue(copyPath_.toUtf8()), bytesValue(newKey_)}) &&
                   (!newKey_.isEmpty() ||
                    source.execute(QStringLiteral("PRAGMA converted.page_size = %1").arg(header->pageSize))) &&
                   source.execute(QStringLiteral("PRAGMA converted.auto_vacuum = %1").arg(header->autoVacuum)) &&
                   source.execute(QStringLiteral("SELECT sqlcipher_export('converted')")) &&
                   source.execute(QStringLiteral("PRAGMA converted.user_version = %1").arg(header->userVersion)) &&
                   source.execute(QStringLiteral("PRAGMA converted.application_id = %1").arg(header->applicationId)) &&
                   source.execute(QStringLiteral("PRAGMA converted.journal_mode = %1").arg(header->journalMode)) &&
                   source.execute(QStringLiteral("DETACH DATABASE converted"));
    return written || failWith(source);
}

// The header fields of the main database: journal_mode is "wal" or "delete" (the other modes
// are the connection's, not the file's).
std::optional<DatabaseConversion::HeaderFields> DatabaseConversion::headerFields(SqliteConnection &connection)
{
    HeaderFields fields;
    const auto pragma = [&](const char *name) -> std::optional<DatabaseField> {
        RecordSetRef value = connection.select(QStringLiteral("PRAGMA main.") + QLatin1String(name));
        if (!value || value->EOF_())
            return std::nullopt;
        return value->IdxField(1);
    };
    const std::optional<DatabaseField> userVersion = pragma("user_version");
    const std::optional<DatabaseField> applicationId = pragma("application_id");
    const std::optional<DatabaseField> journalMode = pragma("journal_mode");
    const std::optional<DatabaseField> pageSize = pragma("page_size");
    const std::optional<DatabaseField> autoVacuum = pragma("auto_vacuum");
    if (!userVersion || !applicationId || !journalMode || !pageSize || !autoVacuum)
        return std::nullopt;
    fields.pageSize = pageSize->IntegerValue();
    fields.autoVacuum = autoVacuum->IntegerValue();
    fields.userVersion = userVersion->IntegerValue();
    fields.applicationId = applicationId->IntegerValue();
    fields.journalMode = journalMode->StringValue().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("wal")
                             : QStringLiteral("delete");
    return fields;
}

// Opens the copy as it will be opened from now on and checks that it holds what the original
// holds. An encrypted copy must also be unreadable without its key.
bool DatabaseConversion::verifyCopy(const QStringList &sourceContents)
{
    if (!newKey_.isEmpty()) {
        SqliteConnection plain(SqliteApi::system());
        if (plain.open(copyPath_, QByteArray(), SqliteConnection::OpenMode::Existing))
            return fail(SQLITE_ERROR, QStringLiteral("The encrypted copy could be read without its key; "
                                                     "the database file was left unchanged."));
    }
    SqliteConnection copy(newKey_.isEmpty() ? SqliteApi::system() : *SQLCipher::api());
    if (!copy.open(copyPath_, newKey_, SqliteConnection::OpenMode::Existing))
        return failWith(copy);
    std::optional<QStringList> after = contents(copy);
    if (!after)
        return failWith(copy);
    if (*after != sourceContents)
        return fail(SQLITE_CORRUPT, QStringLiteral("The converted copy does not hold the same tables and rows as the "
                                                   "database; the database file was left unchanged."));
    return true;
}

bool DatabaseConversion::replaceOriginal()
{
    // A write-ahead log left beside the file means another connection still has it open: it
    // would be replayed into the new file.
    if (QFileInfo(path_ + QStringLiteral("-wal")).size() > 0)
        return fail(SQLITE_BUSY, QStringLiteral("The database is open in another connection; "
                                                "the database file was left unchanged."));
    if (!QFile::setPermissions(copyPath_, QFile::permissions(path_)))
        return fail(SQLITE_IOERR, QStringLiteral("The converted copy could not be given the database's permissions; "
                                                 "the database file was left unchanged."));
    if (std::rename(QFile::encodeName(copyPath_).constData(), QFile::encodeName(path_).constData()) != 0)
        return fail(SQLITE_IOERR, QStringLiteral("The converted copy could not replace the database: %1")
                                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
    syncFolder(QFileInfo(path_).absolutePath());
    return true;
}

void DatabaseConversion::removeLeftovers(const QString &path)
{
    const QFileInfo original(path);
    if (!original.exists())
        return;
    const QRegularExpression ownCopy(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}(-journal|-wal|-shm)?$")
                                         .arg(QRegularExpression::escape(original.fileName())));
    const QDir folder = original.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (ownCopy.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}

void DatabaseConversion::removeCopy()
{
    if (copyPath_.isEmpty())
        return;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(copyPath_ + QLatin1String(suffix));
}

// One line per schema entry (type, name, SQL), and for each ordinary table its row count; then
// the header fields.
std::optional<QStringList> DatabaseConversion::contents(SqliteConnection &connection)
{
    RecordSetRef schema =
        connection.select(QStringLiteral("SELECT type, name, sql, rootpage FROM sqlite_master ORDER BY type, name"));
    if (!schema)
        return std::nullopt;
    QStringList lines;
    for (; !schema->EOF_(); schema->MoveNext()) {
        QString line = QStringList{schema->IdxField(1).StringValue(), schema->IdxField(2).StringValue(),
                                   schema->IdxField(3).StringValue()}
                           .join(QChar(0x1f));
        if (schema->IdxField(1).StringValue() == QLatin1String("table") && schema->IdxField(4).IntegerValue() > 0) {
            RecordSetRef rows = connection.select(QStringLiteral("SELECT count(*) FROM ") +
                                                  quoteIdentifier(schema->IdxField(2).StringValue()));
            if (!rows)
                return std::nullopt;
            line += QChar(0x1f) + rows->IdxField(1).StringValue();
        }
        lines.append(line);
    }
    std::optional<HeaderFields> header = headerFields(connection);
    if (!header)
        return std::nullopt;
    lines << QStringLiteral("user_version %1, application_id %2, journal_mode %3")
                 .arg(header->userVersion)
                 .arg(header->applicationId)
                 .arg(header->journalMode);
    return lines;
}

bool DatabaseConversion::fail(int code, const QString &message)
{
    code_ = code;
    message_ = message;
    return false;
}

bool DatabaseConversion::failWith(const SqliteConnection &connection)
{
    return fail(connection.code() ? connection.code() : SQLITE_ERROR, connection.message());
}

} // namespace platform
