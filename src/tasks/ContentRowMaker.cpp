#include "tasks/ContentRowMaker.h"

#include "tasks/ContentCellText.h"

namespace {
// A real's text that numericText would keep as it is: a point inside, no exponent, not a
// whole number ("175.5"). Checked on the bytes, so most reals never become a QString.
bool isPlainDecimal(const QByteArray &text)
{
    const qsizetype point = text.indexOf('.');
    if (point < 0 || point == text.size() - 1)
        return false;
    for (char c : text)
        if (c == 'e' || c == 'E')
            return false;
    return true;
}
} // namespace

ContentRowMaker::ContentRowMaker(std::vector<Column> columns, const CellCodec &codec, bool needsRowId,
                                 const QString &booleanFieldFormat)
    : columns_(std::move(columns)), fields_(columns_.size(), -1), codec_(codec), utf8_(codec.isUtf8()),
      needsRowId_(needsRowId), booleanFieldFormat_(booleanFieldFormat)
{
}

// Field positions are found once per load by name, the first field of that name (any case).
void ContentRowMaker::Columns(const QStringList &names)
{
    for (size_t col = 1; col < columns_.size(); ++col) {
        for (qsizetype field = 0; field < names.size() && fields_[col] < 0; ++field)
            if (names[field].compare(columns_[col].heading, Qt::CaseInsensitive) == 0)
                fields_[col] = field;
        missingcolumn = missingcolumn || fields_[col] < 0;
    }
}

void ContentRowMaker::Row(std::vector<platform::DatabaseValue> &values)
{
    ++rowsread;
    if (missingcolumn || values.empty())
        return;
    const platform::DatabaseValue &rowid = values[0];
    if (columns_.empty()) { // no shown column: only the row id's slot
        addRowId(rowid);
        rows.push_back(builder_.Take());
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
    rows.push_back(builder_.Take());
}

void ContentRowMaker::addRowId(const platform::DatabaseValue &rowid)
{
    if (utf8_ && rowid.type == platform::ValueType::Integer)
        builder_.Add(QByteArray::number(qlonglong(rowid.integer)));
    else
        addText(rowid.StringValue());
}

void ContentRowMaker::addFirstColumn(const std::vector<platform::DatabaseValue> &values)
{
    if (values.size() < 2 || values[1].IsNull())
        builder_.AddNull();
    else
        builder_.Add(values[1].NativeBytes());
}

void ContentRowMaker::addValue(Kind kind, const platform::DatabaseValue &value)
{
    if (value.IsNull()) {
        builder_.AddNull();
        return;
    }
    switch (kind) {
    case Kind::Boolean:
        addText(ContentCellText::booleanText(codec_.text(GridCell{value.NativeBytes(), false}), booleanFieldFormat_));
        break;
    case Kind::Numeric:
        // Integers show their own digits, plain decimals as they are; the rest by the rules.
        if (utf8_ && value.type == platform::ValueType::Integer) {
            builder_.Add(QByteArray::number(qlonglong(value.integer)));
        } else {
            const QByteArray bytes = value.NativeBytes();
            if (utf8_ && value.type == platform::ValueType::Real && isPlainDecimal(bytes))
                builder_.Add(bytes);
            else
                addText(ContentCellText::numericText(codec_.text(GridCell{bytes, false}), value.DoubleValue()));
        }
        break;
    case Kind::Time:
        addText(ContentCellText::timeText(value.StringValue()));
        break;
    case Kind::Other:
        isBlank(value) ? builder_.Add({}) : builder_.Add(value.NativeBytes());
        break;
    }
}

void ContentRowMaker::addText(const QString &text) { builder_.Add(codec_.cellOf(text).bytes); }

// Most values start with a visible ASCII character, which settles it without decoding.
bool ContentRowMaker::isBlank(const platform::DatabaseValue &value) const
{
    const QByteArray bytes = value.NativeBytes();
    if (bytes.isEmpty())
        return true;
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first > 0x20 && first < 0x7f)
        return false;
    return codec_.text(GridCell{bytes, false}).trimmed().isEmpty();
}
