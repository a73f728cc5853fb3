#include "platform/sqlite/EncryptionReadiness.h"

#include "platform/sqlite/SQLCipher.h"
#include "platform/text/SqlText.h"
#include "platform/sqlite/SqliteApi.h"
#include "platform/sqlite/SqliteConnection.h"

namespace platform {

namespace {

QString named(const QString &type, const QString &name, const QString &reason)
{
    return QStringLiteral("%1 %2 (%3)").arg(type, quoteIdentifier(name), reason);
}

// Failures of a replayed entry that say nothing of the entry itself: the table it stands on
// was refused already, or a virtual table made it as one of its own tables.
bool followsFromAnother(const QString &message)
{
    return message.startsWith(QLatin1String("no such table")) || message.contains(QLatin1String("already exists"));
}

// The statements that compile a table's triggers: an insert, an update of every column (so
// "UPDATE OF" triggers count too) and a delete. Nothing runs; they are only prepared.
QStringList changesOf(SqliteConnection &probe, const QString &table)
{
    const QString quoted = quoteIdentifier(table);
    QStringList assignments;
    if (RecordSetRef columns = probe.select(QStringLiteral("PRAGMA table_info(%1)").arg(quoted)))
        for (; !columns->EOF_(); columns->MoveNext()) {
            const QString column = quoteIdentifier(columns->IdxField(2).StringValue());
            assignments << column + QLatin1Char('=') + column;
        }
    QStringList statements{QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted),
                           QStringLiteral("DELETE FROM %1").arg(quoted)};
    if (!assignments.isEmpty())
        statements << QStringLiteral("UPDATE %1 SET %2").arg(quoted, assignments.join(QLatin1Char(',')));
    return statements;
}

} // namespace

EncryptionReadiness EncryptionReadiness::of(const QString &path)
{
    EncryptionReadiness readiness;
    if (!SQLCipher::api()) {
        readiness.error_ = QStringLiteral("Encryption needs the SQLCipher library, which could not be loaded: %1")
                               .arg(SQLCipher::loadError());
        return readiness;
    }
    SqliteConnection file(SqliteApi::system());
    SqliteConnection probe(*SQLCipher::api());
    if (!file.open(path, QByteArray(), SqliteConnection::OpenMode::Existing)) {
        readiness.error_ = file.message();
        return readiness;
    }
    if (!probe.open(QStringLiteral(":memory:"), QByteArray(), SqliteConnection::OpenMode::Create)) {
        readiness.error_ = probe.message();
        return readiness;
    }
    readiness.replay(file, probe);
    readiness.tryUses(probe);
    readiness.comparePageSizes(file, probe);
    return readiness;
}

// An encrypted file is opened with SQLCipher's own page size (its header is encrypted too, so
// nothing tells another, and a file written with any other cannot be opened by its key alone):
// a file whose page size differs cannot keep it, SQLite's default of 4096 bytes included, and
// that is said before the conversion. Its auto_vacuum is kept.
void EncryptionReadiness::comparePageSizes(SqliteConnection &file, SqliteConnection &probe)
{
    RecordSetRef own = file.select(QStringLiteral("PRAGMA main.page_size"));
    RecordSetRef cipher = probe.select(QStringLiteral("PRAGMA cipher_default_page_size"));
    if (!own || own->EOF_() || !cipher || cipher->EOF_())
        return;
    const int64_t from = own->IdxField(1).IntegerValue();
    const int64_t to = cipher->IdxField(1).IntegerValue();
    if (from != to && to > 0)
        pageSizeLost_ = QStringLiteral("The encrypted file will have SQLCipher's page size of %1 bytes, not the "
                                       "database's %2: SQLCipher 3 opens an encrypted file with its own page size "
                                       "only, and a decrypted copy keeps %1.")
                            .arg(to)
                            .arg(from);
}

// Creates each entry of the file's schema in creation order; indexes and triggers follow their
// tables there, so a refused table refuses only itself.
void EncryptionReadiness::replay(SqliteConnection &file, SqliteConnection &probe)
{
    RecordSetRef schema = file.select(QStringLiteral(
        "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY rowid"));
    if (!schema) {
        error_ = file.message();
        return;
    }
    for (; !schema->EOF_(); schema->MoveNext()) {
        const QString type = schema->IdxField(1).StringValue();
        const QString sql = schema->IdxField(3).StringValue();
        if (probe.execute(sql) || followsFromAnother(probe.message()))
            continue;
        const bool virtualTable = sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        (virtualTable ? unusable_ : unreadable_) << named(type, schema->IdxField(2).StringValue(), probe.message());
    }
}

// Prepares what the encrypted file's users will run: every view read, every table changed.
void EncryptionReadiness::tryUses(SqliteConnection &probe)
{
    RecordSetRef made =
        probe.select(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') AND "
                                    "sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY rowid"));
    if (!made)
        return;
    StatementTraits traits;
    for (; !made->EOF_(); made->MoveNext()) {
        const QString name = made->IdxField(2).StringValue();
        if (made->IdxField(1).StringValue() == QLatin1String("view")) {
            if (!probe.describe(QStringLiteral("SELECT * FROM ") + quoteIdentifier(name), traits))
                unusable_ << named(QStringLiteral("view"), name, probe.message());
            continue;
        }
        for (const QString &change : changesOf(probe, name))
            if (!probe.describe(change, traits)) {
                unusable_ << named(QStringLiteral("changes to table"), name, probe.message());
                break;
            }
    }
}

QString EncryptionReadiness::refusal() const
{
    if (unreadable_.isEmpty())
        return QString();
    return QStringLiteral("This database cannot be encrypted: SQLCipher 3, which reads and writes encrypted files, "
                          "cannot read these parts of its schema, and so could not open the encrypted file at all:\n") +
           unreadable_.join(QLatin1Char('\n')) +
           QStringLiteral("\nChange or drop them first; the database file was left unchanged.");
}

QString EncryptionReadiness::question() const
{
    if (unusable_.isEmpty() && pageSizeLost_.isEmpty())
        return QString();
    QString told;
    if (!unusable_.isEmpty())
        told = QStringLiteral("In the encrypted file these will not work, since the SQLite inside SQLCipher 3 lacks "
                              "what they need:\n") +
               unusable_.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (!pageSizeLost_.isEmpty())
        told += pageSizeLost_ + QLatin1Char('\n');
    return told + QStringLiteral("Encrypt the database anyway?");
}

} // namespace platform
