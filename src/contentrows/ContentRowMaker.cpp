#include "contentrows/ContentRowMaker.h"

#include "contentrows/ContentCellText.h"

#include "grid/GridSort.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {
// The first hand-over is small, so that the first rows show at once; later ones grow to a size
// that keeps the lock and the completion's ticks cheap.
constexpr size_t firstBatchRows = 64;
constexpr size_t largestBatchRows = 8192;

} // namespace

ContentRowMaker::ContentRowMaker(std::vector<Column> columns, const CellCodec &codec, bool needsRowId,
                                 const QString &booleanFieldFormat)
    : columns_(std::move(columns)), fields_(columns_.size(), -1), codec_(codec), utf8_(codec.isUtf8()),
      needsRowId_(needsRowId),
      trueText_(codec_.cellOf(ContentCellText::booleanText(QStringLiteral("1"), booleanFieldFormat)).bytes),
      falseText_(codec_.cellOf(ContentCellText::booleanText(QStringLiteral("0"), booleanFieldFormat)).bytes),
      booleanWords_(trueText_ == "True"), batchSize_(firstBatchRows)
{
}

std::vector<GridRow> ContentRowMaker::TakeRows()
{
    std::vector<GridRow> taken;
    const std::lock_guard<std::mutex> lock(handoverMutex_);
    taken.swap(handedOver_);
    return taken;
}

void ContentRowMaker::Flush()
{
    if (batch_.empty())
        return;
    {
        const std::lock_guard<std::mutex> lock(handoverMutex_);
        if (!abandoned_.load(std::memory_order_acquire)) {
            if (handedOver_.empty())
                handedOver_.swap(batch_);
            else
                std::move(batch_.begin(), batch_.end(), std::back_inserter(handedOver_));
        }
    }
    batch_.clear();
    batch_.reserve(batchSize_);
}

void ContentRowMaker::Abandon()
{
    abandoned_.store(true, std::memory_order_release);
    const std::lock_guard<std::mutex> lock(handoverMutex_);
    std::vector<GridRow>().swap(handedOver_);
}

void ContentRowMaker::keep(GridRow row)
{
    lastRowBytes_ = row.HeldBytes();
    batch_.push_back(std::move(row));
    if (batch_.size() < batchSize_)
        return;
    batchSize_ = std::min(batchSize_ * 4, largestBatchRows);
    Flush();
}

// Field positions are found once per load by name, the first field of that name (any case).
void ContentRowMaker::Columns(const QStringList &names)
{
    fieldcount = names.size();
    for (size_t col = 1; col < columns_.size(); ++col) {
        for (qsizetype field = 0; field < names.size() && fields_[col] < 0; ++field)
            if (names[field].compare(columns_[col].heading, Qt::CaseInsensitive) == 0)
                fields_[col] = field;
        missingcolumn = missingcolumn || fields_[col] < 0;
    }
}

// A row that finds no memory ends the rows made: the rows so far stay whole and usable.
void ContentRowMaker::Row(std::vector<platform::DatabaseValue> &values)
{
    ++rowsread;
    if (missingcolumn || values.empty() || abandoned_.load(std::memory_order_relaxed) || Full())
        return;
    try {
        const platform::MemoryBudget::CountingTo counting(budget_.Account());
        makeRow(values);
    } catch (const std::bad_alloc &) {
        builder_.Discard();
        full_.store(true, std::memory_order_relaxed);
        return;
    }
    ++rowsmade;
    // A wait for the old rows to go hands the rows so far over: the grid lets go of them then.
    const auto handOver = [this] { Flush(); };
    const auto abandoned = [this] { return abandoned_.load(std::memory_order_relaxed); };
    // A row counts with what sorting it takes: a grid stopped at the budget can still be sorted.
    if (!budget_.Keep(lastRowBytes_ + GridSort::kPeakBytesPerRow, handOver, abandoned))
        full_.store(true, std::memory_order_relaxed);
}

void ContentRowMaker::makeRow(const std::vector<platform::DatabaseValue> &values)
{
    const platform::DatabaseValue &rowid = values[0];
    if (columns_.empty()) { // no shown column: only the row id's slot
        addRowId(rowid);
        keep(builder_.Take());
        return;
    }
    if (needsRowId_ && rowid.IsNull())
        builder_.AddNull();
    else if (needsRowId_)
        addRowId(rowid);
    else
        addFirstColumn(values);
    for (size_t col = 1; col < columns_.size(); ++col)
        addValue(columns_[col].kind, values[size_t(fields_[col])]);
    // A NULL row id leaves the hidden slot an empty text, as a row without one was always shown.
    if (needsRowId_ && rowid.IsNull())
        builder_.Add({});
    else
        addRowId(rowid);
    keep(builder_.Take());
}

void ContentRowMaker::addRowId(const platform::DatabaseValue &rowid)
{
    if (!addNumberAsIs(rowid))
        addText(rowid.StringValue());
}

// "1" and "True" (any case) are true, anything else false; the text shown follows the
// setting. Integers and ASCII texts are told apart without decoding. Where ASCII reads as
// itself the cell is its tag alone, its text made when shown.
void ContentRowMaker::addBoolean(const platform::DatabaseValue &value)
{
    bool isTrue = false;
    if (value.type == platform::ValueType::Integer)
        isTrue = value.integer == 1;
    else if (utf8_ && value.type != platform::ValueType::Real)
        isTrue = value.bytes == "1" || value.bytes.compare("True", Qt::CaseInsensitive) == 0;
    else
        isTrue = ContentCellText::booleanText(codec_.text(GridCell{value.NativeBytes(), false}), {}) ==
                 QLatin1String("1");
    if (codec_.keepsAsciiNumbers())
        builder_.AddBoolean(isTrue, booleanWords_);
    else
        builder_.Add(isTrue ? trueText_ : falseText_);
}

void ContentRowMaker::addFirstColumn(const std::vector<platform::DatabaseValue> &values)
{
    if (values.size() < 2 || values[1].IsNull())
        builder_.AddNull();
    else if (values[1].type == platform::ValueType::Blob)
        builder_.AddBlob(values[1].bytes);
    else if (!addNumberAsIs(values[1]))
        builder_.Add(values[1].NativeBytes());
}

void ContentRowMaker::addValue(Kind kind, const platform::DatabaseValue &value)
{
    if (value.IsNull()) {
        builder_.AddNull();
        return;
    }
    switch (kind) {
    case Kind::Boolean: addBoolean(value); break;
    case Kind::Time: addText(ContentCellText::timeText(value.StringValue())); break;
    case Kind::Other: addStored(value); break; // a number column's texts are what they are too
    }
}

// The value's bytes as stored (numbers their SQLite text, a BLOB marked as one, whatever its
// bytes), a blank text an empty text.
void ContentRowMaker::addStored(const platform::DatabaseValue &value)
{
    if (value.type == platform::ValueType::Blob)
        builder_.AddBlob(value.bytes);
    else if (!addNumberAsIs(value))
        isBlank(value) ? builder_.Add({}) : builder_.Add(value.bytes);
}

// Numbers keep their own type in the grid, which makes their text when it is shown, whatever the
// display encoding.
bool ContentRowMaker::addNumberAsIs(const platform::DatabaseValue &value)
{
    if (value.type == platform::ValueType::Integer)
        builder_.AddInteger(value.integer);
    else if (value.type == platform::ValueType::Real)
        builder_.AddReal(value.real);
    else
        return false;
    return true;
}

void ContentRowMaker::addText(const QString &text) { builder_.Add(codec_.cellOf(text).bytes); }

// Most texts start with a visible ASCII character, which settles it without decoding.
bool ContentRowMaker::isBlank(const platform::DatabaseValue &value) const
{
    const QByteArray &bytes = value.bytes;
    if (bytes.isEmpty())
        return true;
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first > 0x20 && first < 0x7f)
        return false;
    return codec_.text(GridCell{bytes, false}).trimmed().isEmpty();
}
