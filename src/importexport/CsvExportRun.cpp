#include "importexport/CsvExportRun.h"

#include "core/SuperDatabaseClass.h"
#include "platform/FolderItem.h"
#include "platform/RecordSet.h"
#include "platform/AtomicWriter.h"

#include <sqlite3.h>

#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

#include <algorithm>
#include <utility>

namespace {
// Rows per hold of the facade's lock, and the bytes gathered before each write.
constexpr int kBatchRows = 4000;
constexpr qsizetype kChunkBytes = 1 << 20;
} // namespace

CsvExportRun::CsvExportRun(std::shared_ptr<SuperDatabaseClass> db, QString quotedTable, Options options)
    : db_(std::move(db)), table_(std::move(quotedTable)), options_(std::move(options))
{
}

CsvExportRun::~CsvExportRun()
{
    cancelled_ = true;
    join();
}

void CsvExportRun::start(const platform::FolderItem &target)
{
    thread_ = std::thread([this, path = target.NativePath()] {
        try {
            run(path);
        } catch (...) {
            readFailure = QStringLiteral("unexpected fault");
            fileWritten = false;
        }
        if (statement_)
            db_->withLocalConnection([this](sqlite3 *) { sqlite3_finalize(statement_); });
        statement_ = nullptr;
        finished_.store(true, std::memory_order_release);
    });
}

void CsvExportRun::join()
{
    if (thread_.joinable())
        thread_.join();
}

bool CsvExportRun::count()
{
    bool ok = false;
    local = db_->withLocalConnection([&](sqlite3 *db) {
        sqlite3_stmt *query = nullptr;
        const QByteArray sql = (QStringLiteral("SELECT count(*) FROM ") + table_).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            rowCount = sqlite3_column_int64(query, 0);
            ok = true;
        } else {
            readFailure = QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(query);
        if (!ok)
            return;
        const QByteArray select = (QStringLiteral("SELECT * FROM ") + table_).toUtf8();
        if (sqlite3_prepare_v2(db, select.constData(), -1, &statement_, nullptr) != SQLITE_OK) {
            readFailure = QString::fromUtf8(sqlite3_errmsg(db));
            ok = false;
        }
    });
    return local && ok;
}

void CsvExportRun::run(const QString &targetPath)
{
    if (!count())
        return;
    QSaveFile file;
    fileCreated = platform::openAtomicWriter(file, platform::FolderItem(targetPath), -1);
    if (!fileCreated) {
        writeFailure = file.errorString();
        return;
    }
    QByteArray out;
    out.reserve(kChunkBytes + 64 * 1024);
    if (options_.includeNames) {
        QStringList names;
        for (int j = 0; j < sqlite3_column_count(statement_); ++j)
            names << QString::fromUtf8(sqlite3_column_name(statement_, j));
        out += DelimitedTextWriter::headerLine(names, options_.format).toUtf8() + options_.lineEnd;
    }
    bool writeFailed = false;
    bool failed = false;
    while (!cancelled_ && !writeFailed) {
        const bool more = readBatch(out, failed);
        if (out.size() >= kChunkBytes || !more) {
            writeFailed = !writeChunk(file, out);
            out.clear();
        }
        if (!more)
            break;
    }
    // A cancelled run leaves the target as it was: a file cut after some batch is no export.
    if (failed || writeFailed || cancelled_) {
        file.cancelWriting();
        file.commit(); // only discards the temporary file
        return;
    }
    writeFailed = !writeChunk(file, out);
    // The target is replaced only when every write, the flush and the sync succeeded.
    QString commitFailure;
    fileWritten = platform::commitAtomicWriter(file, writeFailed, &commitFailure);
    if (!fileWritten && writeFailure.isEmpty())
        writeFailure = commitFailure;
}

bool CsvExportRun::writeChunk(QSaveFile &file, const QByteArray &chunk)
{
    const qint64 written = file.write(chunk);
    if (written == chunk.size())
        return true;
    writeFailure =
        platform::shortWriteReason(file, QByteArrayView(chunk).sliced(qsizetype(std::max<qint64>(written, 0))));
    return false;
}

bool CsvExportRun::readBatch(QByteArray &out, bool &failed)
{
    bool more = true;
    const char separator = char(options_.format.separator.unicode());
    const bool reached = db_->withLocalConnection([&](sqlite3 *db) {
        const int columns = sqlite3_column_count(statement_);
        for (int row = 0; row < kBatchRows; ++row) {
            const int rc = sqlite3_step(statement_);
            if (rc != SQLITE_ROW) {
                more = false;
                if (rc != SQLITE_DONE) {
                    failed = true;
                    readFailure = QString::fromUtf8(sqlite3_errmsg(db));
                }
                return;
            }
            for (int j = 0; j < columns; ++j) {
                if (j > 0)
                    out += separator;
                const int type = sqlite3_column_type(statement_, j);
                if (type == SQLITE_FLOAT) {
                    // Reals as the program shows them everywhere (the shortest text that reads back).
                    const QByteArray text =
                        platform::DatabaseValue::fromReal(sqlite3_column_double(statement_, j)).StringValue().toUtf8();
                    DelimitedTextWriter::appendValue(out, text.constData(), text.size(), options_.format,
                                                     options_.escape, true);
                    continue;
                }
                // A BLOB's bytes as they are: sqlite3_column_text would hand them on just as well, but
                // says what they are not.
                if (type == SQLITE_BLOB)
                    blobs.fetch_add(1, std::memory_order_relaxed);
                const char *text = type == SQLITE_NULL ? ""
                                   : type == SQLITE_BLOB
                                       ? static_cast<const char *>(sqlite3_column_blob(statement_, j))
                                       : reinterpret_cast<const char *>(sqlite3_column_text(statement_, j));
                const int size = type == SQLITE_NULL ? 0 : sqlite3_column_bytes(statement_, j);
                DelimitedTextWriter::appendValue(out, text ? text : "", size, options_.format, options_.escape, true,
                                                 type == SQLITE_BLOB);
            }
            out += options_.lineEnd;
            ++written;
        }
    });
    if (!reached) {
        failed = true;
        readFailure = QStringLiteral("the database was closed");
        return false;
    }
    return more && !failed;
}
