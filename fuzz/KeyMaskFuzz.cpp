// SQL text as a user types it on the SQL Query page, read by the one rule for keys that every
// place keeping SQL text goes through. SQLite's authorizer is the oracle: every statement SQLite
// prepares as a key pragma or an ATTACH, the tokens read as one too; masking twice gives what
// masking once gave; and no key pragma of the masked text still carries a value for SQLite.
#include "FuzzCheck.h"
#include "sqltext/SqlKeyMask.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace {

using SqlKeyMask::Reading;

struct Seen {
    Reading reading = Reading::Other;
    bool keyWithValue = false;
};

int authorize(void *context, int action, const char *name, const char *value, const char *, const char *)
{
    auto &seen = *static_cast<Seen *>(context);
    if (action == SQLITE_PRAGMA) {
        const QString pragma = QString::fromUtf8(name ? name : "").toLower();
        if (QStringList{"key", "rekey", "hexkey", "hexrekey", "textkey", "textrekey"}.contains(pragma)) {
            seen.reading = Reading::KeyPragma;
            seen.keyWithValue = value != nullptr;
        }
        return SQLITE_DENY;
    }
    if (action == SQLITE_ATTACH) {
        seen.reading = Reading::Attach;
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

// Each statement of `text` SQLite reads, with what its authorizer saw, until one it cannot read.
template <class Each> void statementsOf(sqlite3 *db, const QByteArray &text, Each each)
{
    const char *at = text.constData();
    const char *end = at + text.size();
    while (at < end) {
        Seen seen;
        sqlite3_set_authorizer(db, authorize, &seen);
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        sqlite3_prepare_v2(db, at, int(end - at), &statement, &tail);
        sqlite3_finalize(statement);
        if (!tail || tail <= at)
            return;
        each(QString::fromUtf8(at, tail - at), seen);
        if (seen.reading == Reading::Other && sqlite3_errcode(db) != SQLITE_OK)
            return;
        at = tail;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    const QString sql = QString::fromUtf8(input);
    if (input.contains('\0') || sql.toUtf8() != input) // SQLite stops at a NUL; not UTF-8: read with losses
        return 0;
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    statementsOf(db, input, [](const QString &statement, const Seen &seen) {
        if (seen.reading == Reading::KeyPragma || seen.reading == Reading::Attach)
            fuzzCheck(SqlKeyMask::tokensRead(statement) == seen.reading, "the tokens read what SQLite reads",
                      seen.reading == Reading::Attach ? QStringLiteral("ATTACH") : QStringLiteral("key pragma"),
                      statement);
    });
    const QString masked = SqlKeyMask::masked(sql);
    fuzzCheck(SqlKeyMask::masked(masked) == masked, "masking twice gives what masking once gave", masked,
              SqlKeyMask::masked(masked));
    statementsOf(db, masked.toUtf8(), [](const QString &statement, const Seen &seen) {
        fuzzCheck(!seen.keyWithValue, "no key is left in the masked text", QString(), statement);
    });
    sqlite3_close(db);
    return 0;
}
