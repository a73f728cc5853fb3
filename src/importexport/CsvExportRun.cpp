#include "importexport/CsvExportRun.h"

#include "core/SuperDatabaseClass.h"
#include "platform/system/FolderItem.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/system/AtomicWriter.h"
#include "platform/text/StoredText.h"

#include <sqlite3.h>

#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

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
        const QByteArray sql = platform::storedBytes(QStringLiteral("SELECT count(*) FROM ") + table_);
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
        const QByteArray select = platform::storedBytes(QStringLiteral("SELECT * FROM ") + table_);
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
            names << platform::storedText(sqlite3_column_name(statement_, j));
        out += platform::storedBytes(DelimitedTextWriter::headerLine(names, options_.format)) + options_.lineEnd;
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

// Each chunk goes on to the disk while the next is made, so that the sync at the commit has
// little left to do.
bool CsvExportRun::writeChunk(QSaveFile &file, const QByteArray &chunk)
{
    const qint64 written = file.write(chunk);
    if (written == chunk.size()) {
        platform::startWriteback(file);
        return true;
    }
    writeFailure =
        platform::shortWriteReason(file, QByteArrayView(chunk).sliced(qsizetype(std::max<qint64>(written, 0))));
    return false;
}

namespace {
// One value of the current row as the writer takes it: its bytes (a real's text in `real`).
struct RowValue {
    const char *bytes = "";
    qsizetype size = 0;
    bool blob = false;
    bool null = false;
    char real[64];
};

// Reads value `j` of the current row. A BLOB's bytes as they are: sqlite3_column_text would
// hand them on just as well, but says what they are not. A real as the program writes reals
// everywhere (the text that reads back), made without a text object.
void readValue(sqlite3_stmt *statement, int j, RowValue &value)
{
    const int type = sqlite3_column_type(statement, j);
    value.blob = type == SQLITE_BLOB;
    value.null = type == SQLITE_NULL;
    if (type == SQLITE_NULL) {
        value.bytes = "";
        value.size = 0;
    } else if (type == SQLITE_FLOAT) {
        value.size =
            qsizetype(platform::DatabaseValue::fromReal(sqlite3_column_double(statement, j)).RealChars(value.real));
        value.bytes = value.real;
    } else {
        const void *bytes = value.blob ? sqlite3_column_blob(statement, j) : sqlite3_column_text(statement, j);
        value.bytes = bytes ? static_cast<const char *>(bytes) : "";
        value.size = sqlite3_column_bytes(statement, j);
    }
}
} // namespace

// Each row's values are read first, then written in one go into room made once for the row:
// a table's millions of values pass here, so nothing is appended piece by piece. The
// connection's own mutex is held for the batch, so that the calls on it do not take it anew.
bool CsvExportRun::readBatch(QByteArray &out, bool &failed)
{
    bool more = true;
    const char separator = char(options_.format.separator.unicode());
    const bool reached = db_->withLocalConnection([&](sqlite3 *db) {
        sqlite3_mutex_enter(sqlite3_db_mutex(db));
        const int columns = sqlite3_column_count(statement_);
        std::vector<RowValue> values(size_t(std::max(columns, 0)));
        int64_t blobsRead = 0;
        int64_t nullsRead = 0;
        for (int row = 0; row < kBatchRows; ++row) {
            const int rc = sqlite3_step(statement_);
            if (rc != SQLITE_ROW) {
                more = false;
                if (rc != SQLITE_DONE) {
                    failed = true;
                    readFailure = QString::fromUtf8(sqlite3_errmsg(db));
                }
                break;
            }
            qsizetype room = options_.lineEnd.size() + columns;
            for (int j = 0; j < columns; ++j) {
                readValue(statement_, j, values[size_t(j)]);
                room += DelimitedTextWriter::writtenAtMost(values[size_t(j)].size);
                blobsRead += values[size_t(j)].blob ? 1 : 0;
                nullsRead += values[size_t(j)].null ? 1 : 0;
            }
            const qsizetype start = out.size();
            out.resize(start + room);
            char *at = out.data() + start;
            for (int j = 0; j < columns; ++j) {
                if (j > 0)
                    *at++ = separator;
                const RowValue &value = values[size_t(j)];
                at = DelimitedTextWriter::writeValue(at, value.bytes, value.size, options_.format, options_.escape,
                                                     true, value.blob);
            }
            std::memcpy(at, options_.lineEnd.constData(), size_t(options_.lineEnd.size()));
            out.truncate(at + options_.lineEnd.size() - out.constData());
            ++written;
        }
        blobs.fetch_add(blobsRead, std::memory_order_relaxed);
        nulls.fetch_add(nullsRead, std::memory_order_relaxed);
        sqlite3_mutex_leave(sqlite3_db_mutex(db));
    });
    if (!reached) {
        failed = true;
        readFailure = QStringLiteral("the database was closed");
        return false;
    }
    return more && !failed;
}
