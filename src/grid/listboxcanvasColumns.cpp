// The grid's columns: the set-up from the design-time column properties, the popup value
// lists, moving a column with everything that belongs to it, and the columns' geometry.
#include "grid/listboxcanvasClass.h"

#include "core/FieldSchemaClass.h"
#include "grid/ColumnSetup.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"

#include <algorithm>
#include <tuple>

namespace {

// The entries of a comma (or other) list; an empty text has none, an empty entry reads as 0.
QStringList entriesOf(const QString &list, const QString &separator)
{
    // Splitting an empty text would give one empty entry, which reads as 0, so without this test
    // an unset list would name column 0.
    return list.isEmpty() ? QStringList() : list.split(separator);
}

bool listNames(const QStringList &entries, int64_t columnNumber)
{
    return std::any_of(entries.begin(), entries.end(),
                       [columnNumber](const QString &e) { return int64_t(platform::Val(e)) == columnNumber; });
}

} // namespace

// Builds the schema and the column records from the headings first, because the later steps index
// both. An exception part way ends the set-up with a message and leaves what was already set.
void listboxcanvasClass::loadcolumnsfromproperty()
{
    try {
        myfieldschema = std::make_shared<FieldSchemaClass>();
        column.Clear();
        const QStringList headings = entriesOf(initialvalue, QStringLiteral("\t"));
        for (const QString &text : headings) {
            auto field = std::make_shared<mysqlFieldClass>();
            field->name = text;
            myfieldschema->idxfield.Append(field);
            column.Append(std::make_shared<ColumnClass>());
        }
        // The field of column c sits at c + 1, so the upper bound is the number of fields.
        myfieldschema->fieldcount = myfieldschema->idxfield.Ubound();
        columncount = column.Count();
        resetcolumnkinds();
        for (const QString &entry : entriesOf(checkboxcolsreadonly, QStringLiteral(",")))
            CheckboxColumnReadOnly[int64_t(platform::Val(entry))] = true;
        // Without widths the set-up ends here: the columns and their kinds stand, while `heading`
        // and the value lists are left as they were.
        if (platform::CountFields(columnwidths, QStringLiteral(",")) == 0)
            return;
        applycolumnwidths();
        heading = platform::Array<QString>();
        for (const QString &text : headings)
            heading.Append(text);
        loadvaluelists();
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("loadcolumnsfromproperty Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("loadcolumnsfromproperty Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("loadcolumnsfromproperty Type Mismatch"));
    }
}

// A slot that already holds a check box or popup kind keeps it, as the set-up never clears
// kinds.
void listboxcanvasClass::resetcolumnkinds()
{
    const QStringList checkboxes = entriesOf(checkboxcols, QStringLiteral(","));
    const QStringList popups = entriesOf(popupcols, QStringLiteral(","));
    const QStringList numerics = entriesOf(numericcols, QStringLiteral(","));
    for (int64_t k = 0; k < columncount; ++k) {
        // Check box goes before popup, and popup before number: a column named in all three lists
        // gets kind 2 and is not marked numeric.
        if (listNames(checkboxes, k))
            columntype[k] = 2;
        if (columntype[k] != 2 && listNames(popups, k))
            columntype[k] = 3;
        if (columntype[k] != 2 && columntype[k] != 3) {
            columntype[k] = 1;
            if (listNames(numerics, k))
                column[k]->isnumeric = true;
        }
    }
}

void listboxcanvasClass::applycolumnwidths()
{
    const std::vector<int64_t> widths = ColumnSetup::columnWidths(columnwidths, columncount, Width());
    for (int64_t c = 0; c < int64_t(widths.size()); ++c) {
        // The width is kept in both the record and the schema field; the position and hit-test
        // methods below read the record's.
        column[c]->widthactual = widths[size_t(c)];
        platform::deref(myfieldschema->idxfield[c + 1]).width = widths[size_t(c)];
    }
}

void listboxcanvasClass::loadvaluelists()
{
    if (column.empty())
        return;
    const QStringList groups = entriesOf(valuelists, QStringLiteral("|"));
    for (int64_t i = 0; i < int64_t(groups.size()); ++i) {
        // The groups pair with the entries of `popupcols` by position, and NthField counts from 1.
        // With `popupcols` "2,5" and `valuelists` "a,b|c", column 2 gets a and b, and column 5
        // gets c.
        const int64_t target = int64_t(platform::Val(platform::NthField(popupcols, QStringLiteral(","), i + 1)));
        const QStringList values = entriesOf(groups[i], QStringLiteral(","));
        // An empty group still uses up its place, but leaves that column's list alone.
        if (!values.isEmpty())
            column[target]->vlist = values;
    }
}

// Positions outside the columns are refused before anything moves.
void listboxcanvasClass::reorderthecellarray(int64_t from, int64_t to)
{
    if (from < 0 || to < 0 || from >= columncount || to >= columncount)
        return;
    // The edit field remembers its cell by column number, so an edit has to end before the columns
    // shift. If the row is still pending after UpdateRow, nothing moves.
    if (from != to && finishpendingedit()) {
        if (myfieldschema && myfieldschema->idxfield.Ubound() >= std::max(from, to) + 1) {
            auto entry = myfieldschema->idxfield[from + 1];
            myfieldschema->idxfield.Remove(from + 1);
            myfieldschema->idxfield.Insert(to + 1, entry);
        }
        // Cells and headings may hold fewer columns than the grid; each is moved only if it
        // reaches both positions.
        if (cells.ColumnUbound() >= std::max(from, to))
            cells.MoveColumn(from, to);
        if (heading.Ubound() >= std::max(from, to)) {
            const QString text = heading[from];
            heading.Remove(from);
            heading.Insert(to, text);
        }
        moveColumnRecords(from, to);
    }
    Refresh();
}

// The records stay at their indexes; only the values that describe the moved data travel.
void listboxcanvasClass::moveColumnRecords(int64_t from, int64_t to)
{
    if (column.Ubound() < std::max(from, to))
        return;
    // A number column stays right-aligned wherever it is moved: the alignment travels too.
    using Travelling = std::tuple<int64_t, int64_t, bool, bool, bool, int64_t, int64_t>;
    std::vector<Travelling> values;
    for (int64_t c = 0; c <= column.Ubound(); ++c) {
        const ColumnClass &record = *column[c];
        values.emplace_back(record.widthactual, record.left, record.isprimarykey, record.isautoincrement,
                            record.isnumeric, record.alignment, columnalignment[c]);
    }
    // A copy, since the erase below destroys the element.
    const Travelling moved = values[size_t(from)];
    values.erase(values.begin() + from);
    // `to` is the final position in either direction. Moving 0 to 2 in A, B, C, D leaves B, C, D
    // after the erase and B, C, A, D after the insert.
    values.insert(values.begin() + to, moved);
    for (int64_t c = std::min(from, to); c <= std::max(from, to); ++c) {
        ColumnClass &record = *column[c];
        // The order here must match `Travelling` and the emplace_back above: several members share
        // a type, so a swapped pair would still compile.
        std::tie(record.widthactual, record.left, record.isprimarykey, record.isautoincrement, record.isnumeric,
                 record.alignment, columnalignment[c]) = values[size_t(c)];
    }
}

bool listboxcanvasClass::columnishidden(int64_t c) const
{
    // A column without a schema entry counts as shown.
    if (!myfieldschema || c + 1 > myfieldschema->idxfield.Ubound())
        return false;
    const auto &field = myfieldschema->idxfield[c + 1];
    return field && field->hide;
}

// Sums the shown widths from the first scrolled column up to `col`, in design units. A column at
// or before the scroll position gives 0.
int64_t listboxcanvasClass::xPosFromEditColumn(int64_t col) const
{
    int64_t x = 0;
    for (int64_t i = scrollpositionX(); i < col; ++i)
        if (!columnishidden(i))
            x += column[i]->widthactual;
    return x;
}

int64_t listboxcanvasClass::yPosFromEditRow(int64_t row) const
{
    // The + 1 makes this the row's lower edge, from which showPopup places its menu. With a row
    // height of 20 and a scroll position of 5, row 7 gives 3 * 20 + 16 = 76.
    return (row - scrollposition() + 1) * defaultrowheight + 16;
}

int64_t listboxcanvasClass::columnatx(int64_t x) const
{
    int64_t right = 0;
    for (int64_t c = std::max<int64_t>(0, scrollpositionX()); c < columncount && c <= column.Ubound(); ++c) {
        if (columnishidden(c))
            continue;
        right += column[c]->widthactual;
        // Both comparisons are strict, so an x exactly on an edge matches no column: with widths
        // 50 and 60, 49 gives the first, 50 gives -1 and 51 the second.
        if (right - column[c]->widthactual < x && x < right)
            return c;
    }
    return -1;
}
