// The field grid's check boxes, its Type popup and the default-value popup: they keep a field
// row's cells consistent and mark it edited; the row is written when the user leaves it.
#include "mainwindow/MainWindowBase.h"
#include "structure/FieldGridColumns.h"
#include "structure/StructurePage.h"

#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/system/Clock.h"
#include "platform/sqlite/FieldTypeTable.h"
#include "platform/sqlite/FieldTypes.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"
#include "structure/StructureText.h"

using platform::StrEq;

namespace {
using namespace FieldGridColumns;

bool anotherAutoincrement(const listboxcanvasClass &grid, int64_t row)
{
    for (int64_t other = 0; other < grid.listcount(); ++other)
        if (other != row && grid.cell(other, kAInc) == QLatin1String("1"))
            return true;
    return false;
}

// The table's integer key: the row id under a name of its own. Its value is the row id SQLite
// gives every new row, so it needs no default (the grid marks its A_INC box, set or not).
bool isRowIdKey(const listboxcanvasClass &grid, int64_t row)
{
    const QString mark = grid.cell(row, kAInc);
    return grid.cell(row, kPrim) == QLatin1String("1") && (mark == QLatin1String("1") || mark == QLatin1String("-1"));
}

// Ticking Not Null on a field without a default gives it the default its type suggests.
void fillRequiredDefault(listboxcanvasClass &grid, int64_t row)
{
    const QString current = grid.cell(row, kDefault);
    if (grid.cell(row, kNotNull) != QLatin1String("1") ||
        !(StrEq(current, QStringLiteral("NULL")) || current.isEmpty()) || isRowIdKey(grid, row))
        return;
    const StructureText::NotNullDefault fill = StructureText::notNullDefault(grid.cell(row, kType));
    if (fill.changes)
        grid.setcell(row, kDefault, fill.value);
}
} // namespace

void StructurePage::Listbox4_CheckboxChanged(listboxcanvasClass &sender, int64_t row, int64_t column, int64_t value)
{
    switch (column) {
    case kAInc:
        if (value == 1 && anotherAutoincrement(sender, row)) {
            platform::ui().MsgBox(QStringLiteral("You can only have one auto-increment field on a table."));
            sender.setcell(row, kAInc, QStringLiteral("0"));
            sender.candraw();
            return;
        }
        break;
    case kNotNull:
        sender.recordwasedited = true;
        fillRequiredDefault(sender, row);
        break;
    case kPrim:
        if (value == 0 && sender.cell(row, kAInc) == QLatin1String("1"))
            sender.setcell(row, kAInc, QStringLiteral("0"));
        break;
    default: sender.recordwasedited = true; return;
    }
    sender.recordwasedited = true;
    sender.candraw();
}

void StructurePage::Listbox4_PopupChanged(listboxcanvasClass &sender, int64_t row, int64_t, const QString &value)
{
    const platform::FieldTypeTable::FieldType *type = platform::FieldTypeTable::find(value);
    if (type && platform::FieldTypes::isDateOrTimeCode(type->code)) {
        // A date or time field cannot be the table's key. A field without a default shows that
        // it has none; a default the field has stays, since the user did not touch it.
        if (sender.cell(row, kDefault).isEmpty())
            sender.setcell(row, kDefault, QStringLiteral("NULL"));
        sender.setcell(row, kPrim, QStringLiteral("0"));
    }
    if (!StrEq(value, QStringLiteral("cancelled")))
        sender.recordwasedited = true;
    sender.editcolumn = kLength;
    sender.candraw();
    sender.editcell(row, kLength);
}

bool StructurePage::Listbox4_CellClick(listboxcanvasClass &sender, int64_t row, int64_t column, int64_t, int64_t)
{
    sender.lastclick = platform::Ticks();
    sender.listindex(row);
    if (!sender.recordwasedited)
        sender.oldfieldname = sender.cell(row, kField);
    sender.editrow = row;
    sender.editcolumn = column;
    sender.hideTheEditcell();
    return false;
}

void StructurePage::PopupMenu9_Change(platform::PopupMenu &sender)
{
    if (StrEq(sender.Text(), QStringLiteral("select default value")))
        return;
    listboxcanvaseditcell &field = window.ControlAs<listboxcanvaseditcell>(QStringLiteral("rpeditcell1"));
    field.setText(sender.Text());
    field.setSelection(int(field.Text().length()), 0);
    sender.setListIndex(0);
}
