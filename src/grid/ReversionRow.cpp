/*
 * Holds a row's cells and turns them into texts on demand: Keep marks each slot as not yet made,
 * and both index operators make a slot's text on its first use.
 */
#include "grid/ReversionRow.h"

#include "platform/system/RuntimeExceptions.h"

void ReversionRow::Keep(const GridRow &row, int64_t columns, const CellCodec &codec)
{
    row_ = row;
    codec_ = codec;
    texts_.assign(size_t(std::max<int64_t>(columns, 0)), std::nullopt);
    touched_.assign(texts_.size(), false);
    kept_ = Count();
}

size_t ReversionRow::checked(int64_t slot) const
{
    if (slot < 0 || slot >= Count())
        throw platform::OutOfBoundsException();
    return size_t(slot);
}

void ReversionRow::make(size_t slot) const
{
    if (texts_[slot])
        return;
    texts_[slot] = int64_t(slot) < kept_ ? codec_.text(row_, int64_t(slot)) : QString();
}

QString &ReversionRow::operator[](int64_t slot)
{
    const size_t at = checked(slot);
    make(at);
    // Set even if the caller only reads, since the reference allows writing; KeptCell then gives
    // nothing for this slot.
    touched_[at] = true;
    return *texts_[at];
}

const QString &ReversionRow::operator[](int64_t slot) const
{
    const size_t at = checked(slot);
    make(at);
    return *texts_[at];
}

std::optional<GridCell> ReversionRow::KeptCell(int64_t slot) const
{
    const size_t at = checked(slot);
    if (slot >= kept_ || touched_[at])
        return std::nullopt;
    return row_.Cell(slot);
}

void ReversionRow::Redim(int64_t ubound)
{
    const size_t count = size_t(std::max<int64_t>(ubound + 1, 0));
    // Only ever lowered here: after 5 kept cells, Redim(2) then Redim(4) leaves slots 3 and 4
    // empty, not back at their old cells.
    kept_ = std::min(kept_, int64_t(count));
    texts_.resize(count, QString());
    touched_.resize(count, false);
    if (kept_ == 0)
        row_ = GridRow();
}
