// The grid's side of in-place editing: opening the edit field over a cell, putting it away,
// and ending an edit before rows or columns move.
#include "grid/listboxcanvasClass.h"

#include "grid/CellTextCheck.h"
#include "grid/ColumnClass.h"
#include "grid/GridOwner.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/UI.h"
#include "platform/ui/Window.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <optional>

namespace {

// Whether the owning window's pending row is a new record; other windows never add records.
bool parentIsAddingARecord(platform::Window *window)
{
    auto *owner = dynamic_cast<GridOwner *>(window);
    return owner && owner->GridOwnerIsAddingARecord();
}

} // namespace

bool listboxcanvasClass::editableastext(int64_t row, int64_t col) const
{
    return row >= 0 && row < listcount() && col >= 0 && col < columncount &&
           CellTextCheck::editableAsText(codec(), cellvalue(row, col));
}

bool listboxcanvasClass::opensforediting(int64_t row, int64_t col) const
{
    return editableastext(row, col) && CellTextCheck::showsAsText(codec(), cellvalue(row, col)) &&
           columnreadonlyreason(col).isEmpty();
}

QString listboxcanvasClass::columnreadonlyreason(int64_t col) const
{
    return col >= 0 && col <= column.Ubound() && column[col] ? column[col]->readonlyreason : QString();
}

namespace {

// The value a cell's edit starts from: the owner's stored form where the grid shows another.
std::optional<GridCell> storedValue(platform::Window *window, const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    auto *owner = dynamic_cast<GridOwner *>(window);
    if (!owner || row < 0 || row >= grid.listcount() || col < 0 || col >= grid.columncount)
        return std::nullopt;
    return owner->GridOwnerStoredValue(grid, row, col);
}

// A REAL whose shown digits are fewer than its own is edited in full: the digits that give back
// the very same number, so that an edit left as it opened writes nothing else. They are put in
// the cell as the text the field edits, in the display encoding.
std::optional<GridCell> fullReal(const CellCodec &codec, const GridCell &cell)
{
    if (!cell.real || cell.valueBytes() == cell.bytes)
        return std::nullopt;
    return codec.cellOf(QString::fromLatin1(cell.valueBytes()));
}

std::optional<GridCell> refusedValue(platform::Window *window, const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    auto *owner = dynamic_cast<GridOwner *>(window);
    if (!owner || row < 0 || row >= grid.listcount() || col < 0 || col >= grid.columncount)
        return std::nullopt;
    return owner->GridOwnerRefusedValue(grid, row, col);
}

// A value with several lines shows them all: the field grows downwards, within the grid.
int fieldHeight(const listboxcanvaseditcell &field, int rowHeight, int roomBelow)
{
    const qsizetype lines = field.Text().count(QLatin1Char('\n')) + 1;
    if (lines <= 1)
        return rowHeight;
    const QFontMetrics metrics(field.textEdit()->font());
    const int wanted = int(lines) * metrics.lineSpacing() + 4;
    return std::max(rowHeight, std::min(wanted, roomBelow));
}

} // namespace

// The field's left edge is found as the hit test finds the column: hidden columns take no
// room, so the field always covers the cell it edits.
void listboxcanvasClass::editcell(int64_t row, int64_t col)
{
    const bool inGrid = row >= 0 && row < listcount() && col >= 0 && col < columncount;
    // A column the owner keeps from edits (a generated one, an index whose text lives elsewhere)
    // says why before anything is typed.
    if (const QString reason = columnreadonlyreason(col); inGrid && !reason.isEmpty()) {
        platform::ui().MsgBox(reason);
        return;
    }
    // Binary data has no text to edit: a keystroke in its text would rewrite its bytes.
    if (inGrid && !CellTextCheck::showsAsText(codec(), cellvalue(row, col))) {
        platform::ui().MsgBox(QStringLiteral("This value holds binary data, so it can not be edited as text."));
        return;
    }
    // Nor has a text whose lines end in different ways: the field would make them all alike.
    if (inGrid && !editableastext(row, col)) {
        platform::ui().MsgBox(QStringLiteral("This value mixes line ends, so it can not be edited in place."));
        return;
    }
    listboxcanvaseditcell &field = platform::deref(activecell);
    if (field.editing())
        field.Event_LostFocus();
    const bool wasEdited = recordwasedited;
    field.setVisible(false);
    field.shownform = GridCell();
    field.storedform = std::nullopt;
    std::optional<GridCell> stored = storedValue(parentwindow, *this, row, col);
    if (!stored && inGrid)
        stored = fullReal(codec(), cellvalue(row, col));
    if (stored && CellTextCheck::editableAsText(codec(), *stored)) {
        field.shownform = cellvalue(row, col);
        field.storedform = stored->isnull ? CellCodec::nullMarker() : codec().text(*stored);
        setcellvalue(row, col, *stored);
    }
    field.lineend = inGrid ? CellTextCheck::uniformLineEnd(cell(row, col)).value_or(QStringLiteral("\n"))
                           : QStringLiteral("\n");
    field.setText(cell(row, col));
    const int64_t left = Left() + xPosFromEditColumn(col) + 2;
    const int64_t top = Top() + 19 + (row - scrollposition()) * defaultrowheight;
    field.setTextSize(double(textsize));
    field.setTextFont(textfont);
    field.setBounds(int(left), int(top), int(column[col]->widthactual - 2),
                    fieldHeight(field, int(defaultrowheight - 3), int(Top() + Height() - top)));
    field.setVisible(true);
    field.raise();
    field.parentcolumn = col;
    field.parentrow = row;
    field.setSelection(0, field.Text().size());
    field.SetFocus();
    // Without an active window Qt delivers no focus event; the edit starts all the same.
    if (!field.editing())
        field.Event_GotFocus();
    field.update();
    if (!parentIsAddingARecord(parentwindow) && !wasEdited)
        recordwasedited = false;
    // What was typed here before the file refused it comes back as typed, ready to retry.
    if (const std::optional<GridCell> refused = refusedValue(parentwindow, *this, row, col);
        refused && CellTextCheck::editableAsText(codec(), *refused)) {
        field.setText(refused->isnull ? QString() : codec().text(*refused));
        field.setSelection(0, field.Text().size());
    }
}

// An edit in progress ends first (its lost-focus steps), then the field is emptied while
// hidden, which writes nothing.
void listboxcanvasClass::hideTheEditcell()
{
    listboxcanvaseditcell &field = platform::deref(activecell);
    if (field.editing())
        field.Event_LostFocus();
    field.setVisible(false);
    field.setText(QString());
    field.setBounds(Left(), Top(), field.Width(), field.Height());
    if (CloseTheEditCell)
        CloseTheEditCell(*this);
}

bool listboxcanvasClass::finishpendingedit()
{
    if (activecell && activecell->editing())
        activecell->Event_LostFocus();
    if (recordwasedited && editrow >= 0 && editrow < listcount() && UpdateRow)
        UpdateRow(*this, editrow, false, 0);
    return !(recordwasedited && editrow >= 0 && editrow < listcount() && UpdateRow);
}
