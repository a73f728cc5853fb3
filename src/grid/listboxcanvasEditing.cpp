// The grid's side of in-place editing: opening the edit field over a cell, putting it away,
// and ending an edit before rows or columns move.
#include "grid/listboxcanvasClass.h"

#include "grid/CellTextCheck.h"
#include "grid/GridOwner.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/UI.h"
#include "platform/Window.h"

namespace {

// Whether the owning window's pending row is a new record; other windows never add records.
bool parentIsAddingARecord(platform::Window *window)
{
    auto *owner = dynamic_cast<GridOwner *>(window);
    return owner && owner->GridOwnerIsAddingARecord();
}

} // namespace

// The field's left edge is found as the hit test finds the column: hidden columns take no
// room, so the field always covers the cell it edits.
void listboxcanvasClass::editcell(int64_t row, int64_t col)
{
    // Binary data has no text to edit: a keystroke in its text would rewrite its bytes.
    if (row >= 0 && row < listcount() && col >= 0 && col < columncount &&
        !CellTextCheck::holdsText(codec(), cellvalue(row, col))) {
        platform::ui().MsgBox(QStringLiteral("This value holds binary data, so it can not be edited as text."));
        return;
    }
    listboxcanvaseditcell &field = platform::deref(activecell);
    if (field.editing())
        field.Event_LostFocus();
    const bool wasEdited = recordwasedited;
    field.setVisible(false);
    field.setText(cell(row, col));
    const int64_t left = Left() + xPosFromEditColumn(col) + 2;
    const int64_t top = Top() + 19 + (row - scrollposition()) * defaultrowheight;
    field.setBounds(int(left), int(top), int(column[col]->widthactual - 2), int(defaultrowheight - 3));
    field.setVisible(true);
    field.raise();
    field.parentcolumn = col;
    field.parentrow = row;
    field.setSelection(0, field.Text().size());
    field.setTextSize(double(textsize));
    field.setTextFont(textfont);
    field.SetFocus();
    // Without an active window Qt delivers no focus event; the edit starts all the same.
    if (!field.editing())
        field.Event_GotFocus();
    field.update();
    if (!parentIsAddingARecord(parentwindow) && !wasEdited)
        recordwasedited = false;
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
