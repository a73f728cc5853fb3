#include "core/SqlDumpRun.h"

#include "platform/system/AtomicWriter.h"
#include "platform/sqlite/SQLCipher.h"
#include "platform/sqlite/SqliteApi.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/text/StoredText.h"
#include "platform/text/Text.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <thread>

namespace {
constexpr qsizetype tailSize = 64 * 1024;
// How much of the dump is written between two nudges of the disk to write it out, and how often
// the file's growth is looked at for that.
constexpr int64_t writebackBytes = 16 << 20;
constexpr int writebackCheckMs = 100;
// The program reads at most 50 arguments of a dot command and silently drops the rest, so
// longer table lists are split over several ".dump" commands (each a transaction of its own).
constexpr qsizetype tablesPerDumpCommand = 40;
} // namespace

QStringList SqlDumpRun::dumpCommands(const QStringList &tables, const QStringList &ownObjects)
{
    if (tables.isEmpty())
        return {QStringLiteral(".dump")};
    QStringList commands;
    const QStringList names = tables + ownObjects;
    for (qsizetype first = 0; first < names.size(); first += tablesPerDumpCommand) {
        QString command = QStringLiteral(".dump");
        for (const QString &table : names.mid(first, tablesPerDumpCommand))
            command += QLatin1Char(' ') + SqlDumpRun::dumpPatternArgument(table);
        commands << command;
    }
    return commands;
}

namespace {
// The commands as the program reads them on its standard input, one a line, each name in its
// stored bytes: a program argument could carry only UTF-8.
QByteArray commandInput(const QStringList &commands)
{
    QByteArray input;
    for (const QString &command : commands)
        input += platform::storedBytes(command) + '\n';
    return input;
}

// The file opened read-only by a URI (the encrypted program has no -readonly option); the path
// percent-encoded, so none of its characters is read as part of the URI's syntax.
QString readOnlyUri(const QString &databasePath)
{
    return QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(databasePath).absoluteFilePath()).toEncoded()) +
           QStringLiteral("?mode=ro");
}

// A name as the LIKE pattern (escape character: backslash) that the program's ".dump" matches
// it with.
QString likePatternOf(const QString &name)
{
    QString pattern;
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

// A name as a bound value: its stored bytes.
platform::DatabaseValue storedName(const QString &name)
{
    platform::DatabaseValue value;
    value.type = platform::ValueType::Text;
    value.bytes = platform::storedBytes(name);
    return value;
}

// Runs `read` on a read-only connection of its own to the file (the dump itself runs in another
// process); false when the file cannot be opened so.
bool readFile(const QString &databasePath, const QByteArray &key,
              const std::function<void(platform::SqliteConnection &)> &read)
{
    const platform::SqliteApi *api = key.isEmpty() ? &platform::SqliteApi::system() : platform::SQLCipher::api();
    if (!api)
        return false;
    platform::SqliteConnection connection(*api);
    if (!connection.open(databasePath, key, platform::SqliteConnection::OpenMode::Existing))
        return false;
    read(connection);
    return true;
}

// The statement that hands the key to the program: the key as an SQL string literal.
QByteArray keyStatement(const QByteArray &key)
{
    return "PRAGMA key = '" + QByteArray(key).replace("'", "''") + "';\n";
}

} // namespace

SqlDumpRun::SqlDumpRun() : writeback_(std::make_unique<QTimer>())
{
    shell_.Completed = [this] { completed(); };
    writeback_->setInterval(writebackCheckMs);
    QObject::connect(writeback_.get(), &QTimer::timeout, [this] { nudgeWriteback(); });
}

SqlDumpRun::~SqlDumpRun()
{
    if (commitAbandoned_)
        commitAbandoned_->store(true, std::memory_order_release);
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

QString &SqlDumpRun::encryptedProgram()
{
    static QString name = QStringLiteral("sqlcipher");
    return name;
}

// The database path is made absolute, so it never starts with "-" and cannot be taken for an
// option; -init /dev/null keeps the user's ~/.sqliterc from changing the dump's form, and
// -readonly keeps a dump from changing (or creating) the database.
QStringList SqlDumpRun::arguments(const QString &databasePath)
{
    return {QStringLiteral("-batch"), QStringLiteral("-init"), QStringLiteral("/dev/null"), QStringLiteral("-readonly"),
            QFileInfo(databasePath).absoluteFilePath()};
}

// First the LIKE escapes (backslash, "%" and "_"), then the dot command's own: inside double
// quotes it resolves backslash escapes, so backslashes, quotes and line breaks are escaped
// once more.
QString SqlDumpRun::dumpPatternArgument(const QString &table)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : likePatternOf(table)) {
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

// Identifiers compare as SQLite compares them (ASCII case ignored), since a trigger keeps its
// table's name as its CREATE statement spelt it.
QStringList SqlDumpRun::ownObjectsOf(const QString &databasePath, const QStringList &tables, const QByteArray &key)
{
    QStringList objects;
    readFile(databasePath, key, [&](platform::SqliteConnection &connection) {
        for (const QString &table : tables) {
            platform::RecordSetRef rows = connection.select(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT NULL "
                               "AND tbl_name = ?1 COLLATE NOCASE ORDER BY rowid"),
                {storedName(table)});
            for (; rows && !rows->EOF_(); rows->MoveNext())
                objects << platform::storedText(rows->IdxField(1).Value().bytes);
        }
    });
    return objects;
}

QByteArray SqlDumpRun::fileStamps(const QString &databasePath, const QStringList &tables, const QByteArray &key)
{
    QByteArray stamps;
    readFile(databasePath, key, [&](platform::SqliteConnection &connection) {
        if (!tables.isEmpty()) {
            platform::RecordSetRef all = connection.select(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
            for (; all && !all->EOF_(); all->MoveNext())
                if (!tables.contains(platform::storedText(all->IdxField(1).Value().bytes)))
                    return;
        }
        for (const char *pragma : {"user_version", "application_id"}) {
            platform::RecordSetRef value = connection.select(QStringLiteral("PRAGMA ") + QLatin1String(pragma));
            const int64_t number = value && !value->EOF_() ? value->IdxField(1).IntegerValue() : 0;
            if (number != 0)
                stamps += QByteArray("PRAGMA ") + pragma + '=' + QByteArray::number(number) + ";\n";
        }
    });
    return stamps;
}

QStringList SqlDumpRun::namesTakenAlong(const QString &databasePath, const QStringList &chosen, const QByteArray &key)
{
    QStringList along;
    readFile(databasePath, key, [&](platform::SqliteConnection &connection) {
        for (const QString &name : chosen) {
            platform::RecordSetRef rows =
                connection.select(QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE ?1 ESCAPE '\\'"),
                                  {storedName(likePatternOf(name))});
            for (; rows && !rows->EOF_(); rows->MoveNext())
                if (const QString other = platform::storedText(rows->IdxField(1).Value().bytes);
                    !chosen.contains(other) && !along.contains(other))
                    along << other;
        }
    });
    return along;
}

bool SqlDumpRun::Start(const QString &databasePath, const QString &targetPath, const QStringList &tables,
                       const QByteArray &key)
{
    if (running_) {
        Error = QStringLiteral("A dump is still running.");
        return false;
    }
    targetName_ = QFileInfo(targetPath).fileName();
    targetExisted_ = QFileInfo::exists(targetPath);
    if (!QFileInfo(databasePath).isFile()) {
        Error = withTargetFate(QStringLiteral("The database file does not exist: ") + databasePath);
        return false;
    }
    if (!key.isEmpty() && QStandardPaths::findExecutable(encryptedProgram()).isEmpty()) {
        Error = withTargetFate(QStringLiteral("Encrypted files cannot be dumped on this machine: the %1 program is "
                                              "missing.  Install the package \"sqlcipher\" to dump them")
                                   .arg(encryptedProgram()));
        return false;
    }
    Error.clear();
    writeFailed_ = false;
    writeError_.clear();
    bytesWritten_ = 0;
    nudgedAt_ = 0;
    const QStringList ownObjects = tables.isEmpty() ? QStringList() : ownObjectsOf(databasePath, tables, key);
    if (const QString refusal = inseparableNames(databasePath, tables + ownObjects, key); !refusal.isEmpty()) {
        Error = withTargetFate(refusal);
        return false;
    }
    stamps_ = fileStamps(databasePath, tables, key);
    target_ = std::make_unique<QSaveFile>(targetPath);
    if (!target_->open(QIODevice::WriteOnly)) {
        Error = withTargetFate(target_->errorString());
        target_.reset();
        return false;
    }
    running_ = true;
    const QStringList commands = dumpCommands(tables, ownObjects);
    if (!(key.isEmpty() ? startPlain(databasePath, commands) : startEncrypted(databasePath, commands, key))) {
        running_ = false;
        Error = withTargetFate(shell_.ErrorMessage());
        target_.reset(); // discards the temporary file
        return false;
    }
    writeback_->start();
    return true;
}

// A dump of chosen tables is refused where the program cannot take them alone.
QString SqlDumpRun::inseparableNames(const QString &databasePath, const QStringList &chosen, const QByteArray &key)
{
    if (chosen.isEmpty())
        return QString();
    QStringList along = namesTakenAlong(databasePath, chosen, key);
    if (along.isEmpty())
        return QString();
    for (QString &name : along)
        name = platform::shownText(name);
    return QStringLiteral("The dump would also hold %1: its name differs from a chosen one only in bytes that are not "
                          "UTF-8, which the %2 program cannot tell apart.  Choose it too, or rename it")
        .arg(along.join(QStringLiteral(", ")), QFileInfo(key.isEmpty() ? program() : encryptedProgram()).fileName());
}

bool SqlDumpRun::startPlain(const QString &databasePath, const QStringList &commands)
{
    runningProgram_ = program();
    if (!shell_.StartWritingInto(target_->handle(), program(), arguments(databasePath)))
        return false;
    shell_.Write(commandInput(commands));
    shell_.EndInput();
    return true;
}

// Nothing secret on the command line: the key and the commands go in on standard input.
bool SqlDumpRun::startEncrypted(const QString &databasePath, const QStringList &commands, const QByteArray &key)
{
    const QStringList args{QStringLiteral("-batch"), QStringLiteral("-init"), QStringLiteral("/dev/null"),
                           readOnlyUri(databasePath)};
    runningProgram_ = encryptedProgram();
    if (!shell_.StartWritingInto(target_->handle(), encryptedProgram(), args))
        return false;
    QByteArray input = keyStatement(key) + commandInput(commands);
    shell_.Write(input);
    input.fill('\0');
    shell_.EndInput();
    return true;
}

QString SqlDumpRun::withTargetFate(const QString &reason) const
{
    const QString text = platform::endSentence(reason.trimmed());
    const QString fate = targetExisted_ ? QStringLiteral("The file %1 was left as it was.").arg(targetName_)
                                        : QStringLiteral("No file was written.");
    return text.isEmpty() ? fate : text + QStringLiteral("  ") + fate;
}

void SqlDumpRun::Cancel()
{
    if (commitAbandoned_)
        commitAbandoned_->store(true, std::memory_order_release);
    commitAbandoned_.reset();
    shell_.Close();
    writeback_->stop();
    target_.reset(); // discards the temporary file
    running_ = false;
}

qint64 SqlDumpRun::BytesWritten() const { return target_ ? platform::writtenSize(*target_) : bytesWritten_; }

// The program writes the file itself; what it has written so far is handed to the disk now and
// then, so that the sync at the end has little left to do.
void SqlDumpRun::nudgeWriteback()
{
    if (!target_)
        return;
    const qint64 size = platform::writtenSize(*target_);
    if (size - nudgedAt_ < writebackBytes)
        return;
    nudgedAt_ = size;
    platform::startWriteback(*target_);
}

void SqlDumpRun::completed()
{
    writeback_->stop();
    bytesWritten_ = platform::writtenSize(*target_);
    if (!shell_.ErrorMessage().isEmpty()) { // killed or crashed
        fail(QStringLiteral("the %1 program stopped before the dump was complete")
                 .arg(QFileInfo(runningProgram_).fileName()));
        return;
    }
    const QString errors = shell_.ErrorOutput().trimmed();
    if (shell_.ExitCode() != 0 || !errors.isEmpty()) {
        fail(errors.isEmpty() ? QStringLiteral("sqlite3 ended with exit code %1").arg(shell_.ExitCode()) : errors);
        return;
    }
    if (const QString incomplete = incompleteDump(); !incomplete.isEmpty()) {
        fail(incomplete);
        return;
    }
    // The program has written the file through its own handle: the stamps go after its end.
    if (!stamps_.isEmpty() && (!target_->seek(bytesWritten_) || target_->write(stamps_) != stamps_.size())) {
        writeFailed_ = true;
        writeError_ = target_->errorString();
    }
    commitOnThread();
}

// The file leaves the user-interface thread with its sync and rename; only the outcome comes
// back. The run stays running until then, so no second dump starts over it.
void SqlDumpRun::commitOnThread()
{
    auto abandoned = std::make_shared<std::atomic<bool>>(false);
    commitAbandoned_ = abandoned;
    std::shared_ptr<QSaveFile> file(target_.release());
    file->moveToThread(nullptr); // no thread's events touch it while the other thread works on it
    const bool failed = writeFailed_;
    std::thread([this, file, failed, abandoned] {
        QString reason;
        const bool succeeded = platform::commitAtomicWriter(*file, failed, &reason, *abandoned);
        // The application object outlives every run; the flag tells whether the run still wants it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, succeeded, reason, abandoned] {
                if (!abandoned->load(std::memory_order_acquire))
                    committed(succeeded, reason);
            },
            Qt::QueuedConnection);
    }).detach();
}

void SqlDumpRun::committed(bool succeeded, const QString &reason)
{
    commitAbandoned_.reset();
    if (!succeeded) {
        fail(writeFailed_ ? writeError_ : reason);
        return;
    }
    running_ = false;
    if (Finished)
        Finished(true);
}

// A complete dump ends in its COMMIT. The program reports a database it cannot read inside the
// dump; a write the disk refused it leaves unsaid (it still ends normally), so the disk is asked.
QString SqlDumpRun::incompleteDump()
{
    const QString tail = QString::fromUtf8(platform::writtenTail(*target_, tailSize));
    if (tail.trimmed().endsWith(QStringLiteral("COMMIT;")))
        return QString();
    static const QRegularExpression reported(QStringLiteral("/\\*+ ERROR: (.*?) \\*+/"));
    if (const QRegularExpressionMatch match = reported.match(tail); match.hasMatch())
        return match.captured(1);
    const QString refusal = platform::growthRefusal(*target_);
    return refusal.isEmpty() ? QStringLiteral("the dump is incomplete") : refusal;
}

void SqlDumpRun::fail(const QString &reason)
{
    running_ = false;
    Error = withTargetFate(reason);
    target_.reset(); // the temporary file goes, the target stays as it was
    if (Finished)
        Finished(false);
}
