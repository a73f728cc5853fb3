#include "resultrows/QueryRowMaker.h"

#include "core/FieldSchemaClass.h"
#include "grid/CellSummary.h"
#include "grid/GridSort.h"
#include "platform/sqlite/FieldTypes.h"
#include "resultrows/QueryResultFormatting.h"

#include <new>

namespace {
// The first batch is small, so that the first rows show at once; later ones are larger, so that
// handing over costs little.
constexpr size_t kFirstBatch = 64;
constexpr size_t kBatch = 4096;
// Text shown exactly as stored, as far as the first and the other bytes tell: visible ASCII
// first (never blank), ASCII throughout (decodes to itself in UTF-8).
bool isPlainAscii(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first <= 0x20 || first >= 0x7f)
        return false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QByteArray booleanBytes(bool isTrue, const platform::TextEncoding &encoding, const QString &booleanFormat)
{
    mysqlFieldClass field;
    field.isBoolean = true;
    return QueryResultFormatting::cellText(platform::DatabaseValue::fromInteger(isTrue ? 1 : 0), &field, encoding,
                                           booleanFormat)
        .toUtf8();
}

void setKind(mysqlFieldClass &field, int code)
{
    field.isBoolean = platform::FieldTypes::isBooleanCode(code);
    field.type = field.isBoolean ? QStringLiteral("Boolean") : QString();
    field.isnumeric = !field.isBoolean && platform::FieldTypes::isNumericCode(code);
}
} // namespace

QueryRowMaker::QueryRowMaker(const platform::TextEncoding &encoding, const QString &booleanFormat)
    : encoding_(encoding), booleanFormat_(booleanFormat), utf8_(!encoding.IsValid() || encoding.isUtf8()),
      trueText_(booleanBytes(true, encoding, booleanFormat)), falseText_(booleanBytes(false, encoding, booleanFormat)),
      line_([this](auto &values, auto &made, int worker) { return make(values, made, *workspaces_[size_t(worker)]); },
            [this](auto &made, bool outOfMemory) { keep(made, outOfMemory); })
{
    for (int worker = 0; worker < ValueRowLine::kWorkers; ++worker)
        workspaces_.push_back(std::make_unique<Workspace>());
    building_.reserve(kFirstBatch);
}

QueryRowMaker::~QueryRowMaker() = default;

void QueryRowMaker::DeclaredTypes(const QStringList &types)
{
    std::lock_guard lock(mutex_);
    declared_ = types;
}

void QueryRowMaker::Columns(const QStringList &names)
{
    std::lock_guard lock(mutex_);
    names_ = names;
    fields_.clear();
    kindKnown_.assign(size_t(names.size()), false);
    for (qsizetype c = 0; c < names.size(); ++c) {
        auto field = std::make_unique<mysqlFieldClass>();
        field->name = names[c];
        const QString declared = c < declared_.size() ? declared_[c] : QString();
        if (!declared.isEmpty()) {
            setKind(*field, platform::FieldTypes::typeCode(declared));
            field->alignment = platform::FieldTypes::alignsRight(declared, field->name) ? 3 : 0;
            kindKnown_[size_t(c)] = true;
        }
        fields_.push_back(std::move(field));
    }
    columnsKnown_ = true;
}

void QueryRowMaker::learnKind(size_t column, const platform::DatabaseValue &value)
{
    std::lock_guard lock(mutex_);
    mysqlFieldClass &field = *fields_[column];
    setKind(field, platform::FieldTypes::typeCodeOfValue(value.type));
    field.alignment = platform::FieldTypes::alignsRight(QString(), field.name, value.type) ? 3 : 0;
    kindKnown_[column] = true;
}

void QueryRowMaker::Row(std::vector<platform::DatabaseValue> &values)
{
    for (size_t c = 0; c < values.size() && c < fields_.size(); ++c)
        if (!kindKnown_[c] && !values[c].IsNull())
            learnKind(c, values[c]);
    ++rowsRead_;
    if (!Full())
        line_.Add(values);
}

// On a line's thread, a chunk at a time: its rows made, until the rows are no longer wanted.
bool QueryRowMaker::make(std::vector<std::vector<platform::DatabaseValue>> &values, std::vector<GridRow> &made,
                         Workspace &workspace)
{
    // A row that finds no memory ends the rows made: the rows so far stay whole and usable.
    try {
        const platform::MemoryBudget::CountingTo counting(budget_.Account());
        made.reserve(values.size());
        for (const auto &row : values) {
            if (Full())
                break;
            made.push_back(makeRow(row, workspace));
        }
    } catch (const std::bad_alloc &) {
        workspace.builder.Discard();
        return false;
    }
    return true;
}

// On a line's thread, chunk after chunk in the order read: the rows join those to hand over
// while the memory budget keeps them.
void QueryRowMaker::keep(std::vector<GridRow> &made, bool outOfMemory)
{
    const platform::MemoryBudget::CountingTo counting(budget_.Account());
    // A wait for the last result's rows to go hands the rows so far to the list meanwhile.
    const auto handOverMade = [this] {
        if (!building_.empty())
            handOver();
    };
    for (GridRow &row : made) {
        if (Full())
            return;
        // With what sorting it takes: a list stopped at the budget can still be sorted.
        const int64_t bytes = row.HeldBytes() + GridSort::kPeakBytesPerRow;
        building_.push_back(std::move(row));
        const int64_t count = ++rowsMade_;
        if (!budget_.Keep(bytes, handOverMade, [this] { return Full(); }))
            full_.store(true, std::memory_order_relaxed);
        if (building_.size() >= (count <= int64_t(kFirstBatch) ? kFirstBatch : kBatch))
            handOver();
    }
    if (outOfMemory)
        full_.store(true, std::memory_order_relaxed);
}

// The cells as the list shows them: NULL marked (the list shows its word for NULL); a value
// whose text cannot give its bytes back (a blob, bytes that are not UTF-8) keeps them in the
// row's second half of cells, so the result export writes them unchanged.
GridRow QueryRowMaker::makeRow(const std::vector<platform::DatabaseValue> &values, Workspace &w)
{
    w.kept.clear();
    for (size_t c = 0; c < values.size(); ++c) {
        const platform::DatabaseValue &value = values[c];
        if (value.IsNull()) {
            w.builder.AddNull();
            continue;
        }
        const mysqlFieldClass *field = c < fields_.size() ? fields_[c].get() : nullptr;
        if (!addPlain(value, field, w))
            addFormatted(value, field, int(c), w);
    }
    if (!w.kept.empty()) {
        size_t next = 0;
        for (size_t c = 0; c < values.size(); ++c) {
            if (next < w.kept.size() && w.kept[next].first == int(c))
                w.builder.Add(w.kept[next++].second);
            else
                w.builder.AddNull();
        }
    }
    return w.builder.Take();
}

// The common values, kept without a text object: numbers in their own type (their text is
// ASCII in every encoding and made when shown), ASCII text and Booleans held as integers, in
// UTF-8. False when the value needs the full formatting.
bool QueryRowMaker::addPlain(const platform::DatabaseValue &value, const mysqlFieldClass *field, Workspace &w)
{
    const bool isBoolean = field && field->isBoolean;
    switch (value.type) {
    case platform::ValueType::Integer:
        if (isBoolean && (value.integer == 0 || value.integer == 1)) {
            if (!utf8_)
                return false;
            w.builder.Add(value.integer == 1 ? trueText_ : falseText_);
            return true;
        }
        w.builder.AddInteger(value.integer);
        return true;
    case platform::ValueType::Real:
        if (isBoolean)
            return false;
        w.builder.AddReal(value.real);
        return true;
    case platform::ValueType::Text:
        if (!utf8_ || isBoolean || CellSummary::mayBeCut(value.bytes.size()) || !isPlainAscii(value.bytes))
            return false;
        w.builder.Add(value.bytes);
        return true;
    default: return false;
    }
}

void QueryRowMaker::addFormatted(const platform::DatabaseValue &value, const mysqlFieldClass *field, int column,
                                 Workspace &w)
{
    const QString text = QueryResultFormatting::cellText(value, field, encoding_, booleanFormat_);
    const QByteArray shown = text.toUtf8();
    // A BLOB shows its summary, and stays a BLOB where the list sorts it: after every text.
    if (value.type == platform::ValueType::Blob)
        w.builder.AddBlob(shown);
    else
        w.builder.Add(shown);
    if (value.type == platform::ValueType::Real)
        keepFullReal(value, shown, column, w);
    const bool hasBytes = value.type == platform::ValueType::Text || value.type == platform::ValueType::Blob;
    if (!hasBytes || text.isEmpty())
        return;
    const QByteArray bytes = value.NativeBytes();
    if (shown != bytes)
        w.kept.emplace_back(column, bytes);
}

// A REAL shown as a Boolean word keeps its own text beside it, so the result export writes the
// value itself.
void QueryRowMaker::keepFullReal(const platform::DatabaseValue &value, QByteArrayView shown, int column, Workspace &w)
{
    const QByteArray full = value.NativeBytes();
    if (shown != full)
        w.kept.emplace_back(column, full);
}

void QueryRowMaker::handOver()
{
    std::lock_guard lock(mutex_);
    if (ready_.empty()) {
        ready_.swap(building_);
    } else {
        ready_.insert(ready_.end(), std::make_move_iterator(building_.begin()),
                      std::make_move_iterator(building_.end()));
        building_.clear();
    }
    building_.reserve(kBatch);
}

void QueryRowMaker::Flush()
{
    line_.Finish();
    if (!building_.empty())
        handOver();
}

std::vector<GridRow> QueryRowMaker::TakeRows()
{
    std::lock_guard lock(mutex_);
    std::vector<GridRow> rows;
    if (!dropped_)
        rows.swap(ready_);
    return rows;
}

void QueryRowMaker::DropTheRest()
{
    full_.store(true, std::memory_order_relaxed);
    std::lock_guard lock(mutex_);
    dropped_ = true;
    std::vector<GridRow>().swap(ready_);
}

bool QueryRowMaker::HasColumns() const
{
    std::lock_guard lock(mutex_);
    return columnsKnown_;
}

QStringList QueryRowMaker::ColumnNames() const
{
    std::lock_guard lock(mutex_);
    return names_;
}

std::shared_ptr<FieldSchemaClass> QueryRowMaker::ColumnModel() const
{
    std::lock_guard lock(mutex_);
    auto model = std::make_shared<FieldSchemaClass>();
    for (const auto &field : fields_)
        model->idxfield.Append(std::make_shared<mysqlFieldClass>(*field));
    return model;
}
