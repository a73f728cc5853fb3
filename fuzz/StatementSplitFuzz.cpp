// The text of the SQL Query page cut into the statements the batch runs. SQLite is the oracle:
// where it reads every statement of the text, it reads as many as the splitter gives, and each
// piece is one whole statement to it.
#include "FuzzCheck.h"
#include "query/QueryBatch.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace {

// The statements SQLite reads in `text`; -1 when it cannot read one of them.
int statementsSQLiteReads(sqlite3 *db, const QByteArray &text, QByteArray *tailAfterFirst = nullptr)
{
    int count = 0;
    const char *at = text.constData();
    const char *end = at + text.size();
    while (at < end) {
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(db, at, int(end - at), &statement, &tail) != SQLITE_OK)
            return -1;
        if (statement) {
            ++count;
            if (tailAfterFirst && count == 1)
                *tailAfterFirst = QByteArray(tail, end - tail);
        }
        sqlite3_finalize(statement);
        if (!tail || tail <= at)
            break;
        at = tail;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    const QString batch = QString::fromUtf8(input);
    if (input.contains('\0') || batch.toUtf8() != input)
        return 0;
    const QStringList pieces = QueryBatch::split(batch);
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // Only what prepares on an empty database can be compared; nothing is run.
    const int read = statementsSQLiteReads(db, input);
    if (read >= 0) {
        fuzzCheck(read == pieces.size(), "the splitter gives as many statements as SQLite reads", QString::number(read),
                  pieces.join(QStringLiteral("\n---\n")));
        for (const QString &piece : pieces) {
            QByteArray rest;
            fuzzCheck(statementsSQLiteReads(db, piece.toUtf8(), &rest) == 1, "each piece is one statement", QString(),
                      piece);
        }
    }
    sqlite3_close(db);
    return 0;
}
