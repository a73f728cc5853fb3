#include "importexport/CsvImportRun.h"

#include "core/writeroom/WriteRoom.h"

#include "core/SuperDatabaseClass.h"
#include "importexport/DelimitedTextReader.h"
#include "importexport/ImportColumnKind.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"

#include <sqlite3.h>

#include <QtCore/QFile>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
// Records inserted per hold of the facade's lock: long enough to make the lock's cost vanish,
// short enough that another caller of the facade waits only a few milliseconds.
constexpr size_t kBatchRecords = 2000;
// Parsed batches waiting for the inserting thread: enough to smooth out the two paces.
constexpr size_t kQueuedBatches = 8;
} // namespace

// Records as the reader gave them, their fields' bytes end to end in one buffer: a batch costs
// a few allocations, not one per field.
struct CsvImportRun::Batch {
    struct Record {
        int64_t number;    // among the data records
        qsizetype offset;  // where the record begins in the text read
        size_t firstField; // into `ends`
        qsizetype fieldCount;
    };
    std::string bytes;
    std::vector<qsizetype> ends; // where each field ends in `bytes`; the next begins there
    // Per field, beside `ends`: its bytes are no text of the file's encoding. Empty when the
    // file holds no such bytes.
    std::vector<char> notText;
    std::vector<Record> records;

    // A record of a file that needs no decoding; `looked` when the file holds bytes that are
    // not text, so that each field is looked at.
    void add(int64_t number, const DelimitedTextReader::Fields &fields, ImportTextEncoding::Kind kind, bool looked)
    {
        const qsizetype base = qsizetype(bytes.size());
        records.push_back({number, fields.start, ends.size(), fields.size()});
        bytes.append(fields.bytes, size_t(fields.byteCount()));
        for (qsizetype i = 0; i < fields.size(); ++i) {
            ends.push_back(base + fields.ends[i]);
            if (looked)
                notText.push_back(!ImportTextEncoding::isTextOf(fields.at(i), kind));
        }
    }
    // The same, each field decoded from the reading's encoding on its own, but for those kept as
    // their bytes: in a column of BLOBs (`reading`), bound for a binary column (`raw`), or no
    // text of the encoding.
    void addDecoded(int64_t number, const DelimitedTextReader::Fields &fields,
                    const ImportTextEncoding::Reading &reading, const std::vector<bool> &raw)
    {
        records.push_back({number, fields.start, ends.size(), fields.size()});
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QByteArrayView field = fields.at(i);
            const bool kept = reading.isByteColumn(i) || (i < qsizetype(raw.size()) && raw[size_t(i)]) ||
                              !ImportTextEncoding::appendText(bytes, field, reading.kind, reading.charset);
            if (kept)
                bytes.append(field.data(), size_t(field.size()));
            ends.push_back(qsizetype(bytes.size()));
            notText.push_back(kept && !ImportTextEncoding::isTextOf(field, ImportTextEncoding::Kind::Utf8));
        }
    }
    bool isNotText(const Record &record, qsizetype i) const
    {
        const size_t index = record.firstField + size_t(i);
        return index < notText.size() && notText[index];
    }
    QByteArrayView field(const Record &record, qsizetype i) const
    {
        const size_t index = record.firstField + size_t(i);
        const qsizetype begin = index == 0 ? 0 : ends[index - 1];
        return QByteArrayView(bytes.data() + begin, ends[index] - begin);
    }
    void clear()
    {
        bytes.clear();
        ends.clear();
        notText.clear();
        records.clear();
    }
};

// The hand-over between the parser thread and the inserting thread.
struct CsvImportRun::BatchQueue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> batches;
    bool closed = false;

    // Waits while the queue is full.
    void push(Batch batch);
    // Waits for a batch; false once the queue is closed and empty.
    bool pop(Batch &batch);
    void close();
};

CsvImportRun::CsvImportRun(std::shared_ptr<SuperDatabaseClass> db, QString table, std::vector<Pair> pairs)
    : db_(std::move(db)), table_(std::move(table)), quotedTable_(platform::quoteIdentifier(table_))
{
    // A pair beside a blank target row names no column and is left out.
    for (Pair &pair : pairs)
        if (!pair.column.isEmpty())
            pairs_.push_back(std::move(pair));
}

CsvImportRun::~CsvImportRun()
{
    stop_ = true;
    join();
}

void CsvImportRun::start(const QString &path, ImportTextEncoding::Reading encoding, char separator, QByteArray escape,
                         bool firstLineToo, TransactionEnd endTransaction)
{
    thread_ = std::thread([this, path, encoding, separator, escape = std::move(escape), firstLineToo,
                           endTransaction = std::move(endTransaction)] {
        // The write room records what the import wrote (its triggers' rows too), for the change
        // notice every window on the file follows; the import's own transaction meets no
        // savepoint of the room's.
        WriteRoom room(*db_, table_, this, WriteRoom::Way::RecordOnly);
        room.open();
        try {
            rowsBefore = countRows();
            // The file is mapped rather than copied: the parser reads the system's cached pages.
            QFile file(path);
            fileRead = file.open(QIODevice::ReadOnly);
            const qint64 size = fileRead ? file.size() : 0;
            const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
            const QByteArray data =
                mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size))
                       : (fileRead ? file.readAll() : QByteArray());
            fileRead = fileRead && file.error() == QFileDevice::NoError;
            if (!fileRead)
                throw std::runtime_error(file.errorString().toStdString());
            const QByteArray text = ImportTextEncoding::parsedBytes(data, encoding.kind);
            text_ = text;
            run(text, separator, escape, firstLineToo, encoding);
            text_ = {};
        } catch (const std::exception &e) {
            fault = QString::fromUtf8(e.what());
        } catch (...) {
            fault = QStringLiteral("unexpected fault");
        }
        try {
            if (!transactionEnded && endTransaction)
                endFailure = endTransaction(fault.isEmpty() && !abandoned && !cancelled);
            room.keep();
            rowsAfter = countRows();
        } catch (...) {
            rowsAfter = -1;
        }
        finished_.store(true, std::memory_order_release);
    });
}

int64_t CsvImportRun::countRows()
{
    platform::RecordSetRef count = db_->SQLSelect(QStringLiteral("SELECT count(*) FROM ") + quotedTable_);
    if (!count || count->EOF_())
        return -1;
    return count->IdxField(1).IntegerValue();
}

void CsvImportRun::join()
{
    if (thread_.joinable())
        thread_.join();
}

// Parsing and inserting overlap: a parser thread hands batches of records over a short queue
// to this thread, which inserts them, so the run takes about as long as the slower of the two.
void CsvImportRun::run(const QByteArray &data, char separator, const QByteArray &escape, bool firstLineToo,
                       ImportTextEncoding::Reading encoding)
{
    const bool decoded = ImportTextEncoding::decodesFields(encoding.kind);
    checkStrayBytes_ = encoding.bytesSeen;
    // The column kinds are read before the parser starts: it keeps the bytes of the fields bound
    // for binary columns.
    db_->withLocalConnection([&](sqlite3 *db) { columnKinds_ = columnKinds(db); });
    std::vector<bool> raw;
    for (size_t i = 0; i < pairs_.size() && i < columnKinds_.size(); ++i)
        if (columnKinds_[i] == ImportColumnKind::Binary) {
            raw.resize(std::max(raw.size(), size_t(pairs_[i].field)), false);
            raw[size_t(pairs_[i].field - 1)] = true;
        }
    BatchQueue queue;
    std::thread parser([&] {
        try {
            Batch batch;
            DelimitedTextReader reader(separator, escape);
            // A stopped run reads no further: the records after the stop are neither read nor counted.
            const auto stopped = [this] { return stop_.load(std::memory_order_relaxed); };
            const auto take = [&](int64_t number, const DelimitedTextReader::Fields &fields) {
                if (number == 1)
                    firstLineFields = fields.size();
                if ((number == 1 && !firstLineToo) || stopped())
                    return;
                const int64_t dataRecord = firstLineToo ? number : number - 1;
                if (fields.size() != firstLineFields)
                    noteRagged(dataRecord, fields.start, fields.size());
                if (decoded)
                    batch.addDecoded(dataRecord, fields, encoding, raw);
                else
                    batch.add(dataRecord, fields, encoding.kind, encoding.bytesSeen);
                if (batch.records.size() >= kBatchRecords)
                    queue.push(std::exchange(batch, Batch()));
            };
            parseErrors = reader.read(data, take, stopped);
            noteFolds(reader.folds(), firstLineToo);
            queue.push(std::move(batch));
        } catch (const std::exception &e) {
            fault = QString::fromUtf8(e.what());
            stop_ = true;
        }
        queue.close();
    });
    Batch batch;
    try {
        while (queue.pop(batch))
            if (!stop_)
                flush(batch);
    } catch (...) {
        // The parser is stopped and let run out before the fault goes on.
        stop_ = true;
        while (queue.pop(batch)) {
        }
        parser.join();
        throw;
    }
    parser.join();
}

void CsvImportRun::BatchQueue::push(Batch batch)
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return batches.size() < kQueuedBatches; });
    batches.push_back(std::move(batch));
    changed.notify_all();
}

bool CsvImportRun::BatchQueue::pop(Batch &batch)
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !batches.empty() || closed; });
    if (batches.empty())
        return false;
    batch = std::move(batches.front());
    batches.pop_front();
    changed.notify_all();
    return true;
}

void CsvImportRun::BatchQueue::close()
{
    std::unique_lock lock(mutex);
    closed = true;
    changed.notify_all();
}

void CsvImportRun::flush(Batch &batch)
{
    if (batch.records.empty())
        return;
    if (preparedPath_)
        insertPrepared(batch);
    if (!preparedPath_)
        insertThroughFacade(batch);
    batch.clear();
}

size_t CsvImportRun::presentPairs(qsizetype fieldCount) const
{
    size_t count = 0;
    while (count < pairs_.size() && pairs_[count].field <= fieldCount)
        ++count;
    return count;
}

// The kind of each mapped column, from its declared type (ImportColumnKind).
std::vector<ImportColumnKind> CsvImportRun::columnKinds(sqlite3 *db) const
{
    std::vector<ImportColumnKind> kinds(pairs_.size(), ImportColumnKind::Other);
    sqlite3_stmt *info = nullptr;
    const QByteArray sql = platform::storedBytes(QStringLiteral("PRAGMA table_info(") + quotedTable_ + u')');
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &info, nullptr) != SQLITE_OK)
        return kinds;
    while (sqlite3_step(info) == SQLITE_ROW) {
        const auto text = [&](int j) {
            return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(info, j)),
                              sqlite3_column_bytes(info, j));
        };
        const QString name = platform::storedText(text(1));
        for (size_t i = 0; i < pairs_.size(); ++i)
            if (platform::sameName(platform::identifierName(pairs_[i].column), name))
                kinds[i] = importColumnKindOf(text(2));
    }
    sqlite3_finalize(info);
    return kinds;
}

// A field as its column takes it (ImportColumnKind): a BLOB of its bytes or a text. Counts the
// BLOBs that went where no binary column asked for them, and whether a text kept bytes that
// are no text.
void CsvImportRun::bindField(sqlite3_stmt *statement, int index, QByteArrayView value, ImportColumnKind kind,
                             bool notText, bool &strayText)
{
    const bool affinityFree = kind == ImportColumnKind::Other || kind == ImportColumnKind::Untyped;
    if (kind == ImportColumnKind::Binary || (affinityFree && notText)) {
        sqlite3_bind_blob(statement, index, value.data(), int(value.size()), SQLITE_STATIC);
        fieldsStoredAsBlobs += kind != ImportColumnKind::Binary;
        return;
    }
    if (kind == ImportColumnKind::Untyped) {
        const ImportNumber number = importNumberOf(value);
        if (number.kind == ImportNumber::Kind::Integer) {
            sqlite3_bind_int64(statement, index, number.integer);
            return;
        }
        if (number.kind == ImportNumber::Kind::Real) {
            sqlite3_bind_double(statement, index, number.real);
            return;
        }
    }
    strayText = strayText || (checkStrayBytes_ && !value.isValidUtf8());
    sqlite3_bind_text(statement, index, value.data(), int(value.size()), SQLITE_STATIC);
}

// One statement per number of present pairs, prepared when first needed in this batch.
void CsvImportRun::insertPrepared(Batch &batch)
{
    preparedPath_ = db_->withLocalConnection([&](sqlite3 *db) {
        if (columnKinds_.size() != pairs_.size())
            columnKinds_ = columnKinds(db);
        std::vector<sqlite3_stmt *> statements(pairs_.size() + 1, nullptr);
        auto statementFor = [&](size_t present) {
            sqlite3_stmt *&statement = statements[present];
            if (!statement) {
                QString sql = QStringLiteral("INSERT INTO ") + quotedTable_;
                if (present == 0) {
                    sql += QStringLiteral(" DEFAULT VALUES");
                } else {
                    QStringList columns;
                    for (size_t i = 0; i < present; ++i)
                        columns << pairs_[i].column;
                    sql += QLatin1Char('(') + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES(?") +
                           QStringLiteral(",?").repeated(qsizetype(present) - 1) + QLatin1Char(')');
                }
                sqlite3_prepare_v2(db, platform::storedBytes(sql).constData(), -1, &statement, nullptr);
            }
            return statement;
        };
        for (const Batch::Record &record : batch.records) {
            recordsRead.fetch_add(1, std::memory_order_relaxed);
            const size_t present = presentPairs(record.fieldCount);
            sqlite3_stmt *statement = statementFor(present);
            int rc = SQLITE_ERROR;
            if (statement) {
                bool strayText = false;
                for (size_t i = 0; i < present; ++i) {
                    // Never a null pointer (the batch's buffer): an empty field is '' and not NULL.
                    const qsizetype field = pairs_[i].field - 1;
                    bindField(statement, int(i) + 1, batch.field(record, field), columnKinds_[i],
                              batch.isNotText(record, field), strayText);
                }
                recordsWithStrayBytes += strayText;
                rc = sqlite3_step(statement);
                sqlite3_reset(statement);
            }
            if (rc == SQLITE_DONE) {
                succeeded.fetch_add(1, std::memory_order_relaxed);
                continue;
            }
            const QString message = QString::fromUtf8(sqlite3_errmsg(db));
            recordFailure(record.number, record.offset, message);
            if (stopsTheRun(rc & 0xff, sqlite3_get_autocommit(db) != 0)) {
                stopAt(record.number, rc & 0xff, message);
                break;
            }
        }
        for (sqlite3_stmt *statement : statements)
            sqlite3_finalize(statement);
    });
}

// Servers and encrypted files: one insertrecord per record, with the facade's outcome. A
// failure after which the connection has no transaction any more stops the run there.
void CsvImportRun::insertThroughFacade(Batch &batch)
{
    for (const Batch::Record &record : batch.records) {
        recordsRead.fetch_add(1, std::memory_order_relaxed);
        platform::DatabaseRecord row;
        const size_t present = presentPairs(record.fieldCount);
        bool strayText = false;
        for (size_t i = 0; i < present; ++i) {
            const QByteArrayView value = batch.field(record, pairs_[i].field - 1);
            strayText = strayText || !value.isValidUtf8();
            row.Column(platform::identifierName(pairs_[i].column), QString::fromUtf8(value));
        }
        recordsWithStrayBytes += strayText;
        db_->insertrecord(table_, row);
        if (db_->errorcode() == 0) {
            succeeded.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        const QString message = db_->errormessage();
        const int64_t code = db_->errorcode();
        recordFailure(record.number, record.offset, message);
        if (stopsTheRun(code, !db_->transactionStillOpen())) {
            stopAt(record.number, code, message);
            return;
        }
    }
}

void CsvImportRun::stopAt(int64_t recordNumber, int64_t code, const QString &message)
{
    stopRecord = recordNumber;
    stopReason =
        QStringLiteral("The import stopped at record # %1 because %2.").arg(recordNumber).arg(cause(code, message));
    stop_ = true;
}

QString CsvImportRun::cause(int64_t code, const QString &message)
{
    switch (code) {
    case SQLITE_FULL: return QStringLiteral("the disk is full (%1)").arg(message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("another program holds a lock on the database (%1)").arg(message);
    default: return QStringLiteral("of an error: ") + message;
    }
}

// A lock held past the wait stops the run too: every later record would wait as long, and
// fail the same way.
bool CsvImportRun::stopsTheRun(int64_t code, bool transactionGone)
{
    if (transactionGone) {
        transactionEnded = true;
        return true;
    }
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        abandoned = true;
        return true;
    }
    return false;
}

void CsvImportRun::recordFailure(int64_t recordNumber, qsizetype offset, const QString &message)
{
    failed.fetch_add(1, std::memory_order_relaxed);
    if (recordErrors.isEmpty())
        sharedCause = message;
    else if (message != sharedCause)
        mixedCauses_ = true;
    if (mixedCauses_)
        sharedCause.clear();
    recordErrors << QStringLiteral("Record # %1 (line %2) Error: %3")
                        .arg(recordNumber)
                        .arg(failureLines_.lineOf(text_, offset))
                        .arg(message);
}

void CsvImportRun::noteFolds(const std::vector<DelimitedTextReader::Fold> &folds, bool firstLineToo)
{
    for (const DelimitedTextReader::Fold &fold : folds) {
        if (foldedLineEnds == 0)
            firstFold = {firstLineToo ? fold.record : fold.record - 1, fold.line};
        foldedLineEnds += fold.lineEnds;
        foldedRecords << QStringLiteral("Record # %1 (line %2): a double quote followed by other text left field %3 "
                                        "open, so the %4 after it %5 folded into that field.")
                             .arg(firstLineToo ? fold.record : fold.record - 1)
                             .arg(fold.line)
                             .arg(fold.field)
                             .arg(fold.lineEnds == 1 ? QStringLiteral("line")
                                                     : QStringLiteral("%1 lines").arg(fold.lineEnds),
                                  fold.lineEnds == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    }
}

void CsvImportRun::noteRagged(int64_t recordNumber, qsizetype offset, qsizetype fieldCount)
{
    ++(fieldCount > firstLineFields ? longerRecords : shorterRecords);
    raggedRecords << QStringLiteral("Record # %1 (line %2) has %3 fields; the first line has %4.")
                         .arg(recordNumber)
                         .arg(raggedLines_.lineOf(text_, offset))
                         .arg(fieldCount)
                         .arg(firstLineFields);
}

int64_t CsvImportRun::LineCounter::lineOf(QByteArrayView text, qsizetype offset)
{
    if (offset > at && at < text.size()) {
        line += DelimitedTextReader::lineAt(text.sliced(at), offset - at) - 1;
        at = offset;
    }
    return line;
}
