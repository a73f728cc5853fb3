/*
 * Turns the rows a query reads into finished list rows on the reading thread and passes them in
 * batches to the thread that owns the list. DeclaredTypes has to come before Columns, which uses
 * the types to set up the fields; Row then fills building_, which the reading side alone touches.
 * handOver moves that batch into ready_ under mutex_, and TakeRows empties it from the other side.
 * Flush must follow the last row.
 */
#include "query/QueryRowMaker.h"

#include "controls/ViewEditorListbox.h"
#include "core/FieldSchemaClass.h"
#include "platform/FieldTypes.h"
#include "query/QueryResultFormatting.h"

namespace {
// The first batch is small, so that the first rows show at once; later ones are larger, so that
// handing over costs little.
constexpr size_t kFirstBatch = 64;
constexpr size_t kBatch = 4096;
constexpr int kBooleanType = 12;

bool isNumericType(int code)
{
    switch (code) {
    case 2:
    case 3:
    case 6:
    case 7:
    case 11:
    case 13:
    case 19: return true;
    default: return false;
    }
}

void setKind(mysqlFieldClass &field, int code)
{
    field.isBoolean = code == kBooleanType;
    field.type = field.isBoolean ? QStringLiteral("Boolean") : QString();
    // Boolean wins over numeric, so a field never carries both marks.
    field.isnumeric = !field.isBoolean && isNumericType(code);
}
} // namespace

QueryRowMaker::QueryRowMaker(const platform::TextEncoding &encoding, const QString &booleanFormat)
    : encoding_(encoding), booleanFormat_(booleanFormat)
{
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
        // A column beyond the declared list, or with an empty declaration, stays unknown until Row
        // meets its first value that is not NULL.
        const QString declared = c < declared_.size() ? declared_[c] : QString();
        if (!declared.isEmpty()) {
            setKind(*field, platform::FieldTypes::typeCode(declared));
            kindKnown_[size_t(c)] = true;
        }
        fields_.push_back(std::move(field));
    }
    columnsKnown_ = true;
}

void QueryRowMaker::learnKind(size_t column, const platform::DatabaseValue &value)
{
    // ColumnModel may be copying the fields on the other thread, so the change needs the lock; Row
    // reads them without it because it runs on the thread that changes them.
    std::lock_guard lock(mutex_);
    setKind(*fields_[column], platform::FieldTypes::typeCodeOfValue(value.type));
    kindKnown_[column] = true;
}

void QueryRowMaker::Row(std::vector<platform::DatabaseValue> &values)
{
    // Kinds are learned before makeRow, which formats by them. Earlier rows held only NULL in such
    // a column, so none was formatted under a wrong kind.
    for (size_t c = 0; c < values.size() && c < fields_.size(); ++c)
        if (!kindKnown_[c] && !values[c].IsNull())
            learnKind(c, values[c]);
    building_.push_back(makeRow(values));
    const int64_t read = ++rowsRead_;
    // The row just added is counted in read: row 64 hands over the first 64 rows, and the next
    // batch goes at row 4160.
    if (building_.size() >= (read <= int64_t(kFirstBatch) ? kFirstBatch : kBatch))
        handOver();
}

// The cells as the list shows them: "null" with the NULL mark for NULL; a value whose text
// cannot give its bytes back (a blob, bytes that are not UTF-8) keeps them beside the text, so
// the result export writes them unchanged.
platform::Listbox::NewRow QueryRowMaker::makeRow(const std::vector<platform::DatabaseValue> &values) const
{
    platform::Listbox::NewRow row;
    row.cells.reserve(qsizetype(values.size()));
    for (size_t c = 0; c < values.size(); ++c) {
        const platform::DatabaseValue &value = values[c];
        const mysqlFieldClass *field = c < fields_.size() ? fields_[c].get() : nullptr;
        const QString text = QueryResultFormatting::cellText(value, field, encoding_, booleanFormat_);
        row.cells << text;
        if (value.IsNull()) {
            row.tags.emplace_back(int(c), ViewEditorListbox::nullTag());
            continue;
        }
        const bool hasBytes = value.type == platform::ValueType::Text || value.type == platform::ValueType::Blob;
        if (!hasBytes || (field && (field->isnumeric || field->isBoolean)) || text.isEmpty())
            continue;
        const QByteArray bytes = value.NativeBytes();
        // If the encoding shows byte E9 as é, the text gives back C3 A9 in UTF-8, so the original
        // byte is kept in a tag.
        if (text.toUtf8() != bytes)
            row.tags.emplace_back(int(c), ViewEditorListbox::bytesTag(text, bytes));
    }
    return row;
}

void QueryRowMaker::handOver()
{
    std::lock_guard lock(mutex_);
    if (ready_.empty()) {
        ready_.swap(building_);
    } else {
        // The list has not yet taken the earlier batch, so the new rows go behind it and keep the
        // query's order.
        ready_.insert(ready_.end(), std::make_move_iterator(building_.begin()),
                      std::make_move_iterator(building_.end()));
        building_.clear();
    }
}

void QueryRowMaker::Flush()
{
    // Of a 100-row result, 36 rows still wait here after the first batch; without this call they
    // would never reach TakeRows.
    if (!building_.empty())
        handOver();
}

std::vector<platform::Listbox::NewRow> QueryRowMaker::TakeRows()
{
    std::lock_guard lock(mutex_);
    std::vector<platform::Listbox::NewRow> rows;
    rows.swap(ready_);
    return rows;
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
    // Each field is copied, so a kind learned later does not reach a model already given out; the
    // caller asks again once all rows are read.
    for (const auto &field : fields_)
        model->idxfield.Append(std::make_shared<mysqlFieldClass>(*field));
    return model;
}
