// The keyboard's way to popup and check-box cells: the main window's key handling opens a
// popup cell's value list below the cell and toggles check-box cells with the space bar.
// A mouse press on such a cell does the same through the press handling instead.
#include "grid/listboxcanvasClass.h"

#include "platform/MenuItem.h"
#include "platform/UI.h"

namespace {

// The value a dismissed menu reports, so the owner can tell it from a choice.
const QString dismissedValue = QStringLiteral("cancelled");

} // namespace

// The menu opens at the cell's left edge, 3 pixels below the row. "-" entries are separator
// lines; choosing the entry "-----" changes nothing.
void listboxcanvasClass::showPopup(int64_t row, int64_t col)
{
    const ColumnClass &record = platform::deref(column[col]);
    if (record.vlist.isEmpty())
        return;
    platform::ContextualMenu menu;
    for (const QString &value : record.vlist)
        menu.Append(value);
    const QPoint below = mapToGlobal(QPoint(int(xPosFromEditColumn(col)), int(yPosFromEditRow(row) + 3)));
    const platform::MenuItem *chosen = platform::ui().PopUpMenu(menu, below);
    if (!chosen) {
        if (PopupChanged)
            PopupChanged(*this, row, col, dismissedValue);
        return;
    }
    const QString value = chosen->Text();
    if (value == QLatin1String("-") || value == QLatin1String("-----"))
        return;
    setcell(row, col, value);
    Refresh();
    if (PopupChanged)
        PopupChanged(*this, row, col, value);
}

// A read-only check-box column is left alone, as a mouse press leaves it.
bool listboxcanvasClass::togglecheckcellfromkey(int64_t row, int64_t col)
{
    if (CheckboxColumnReadOnly[col])
        return false;
    const bool tick = cell(row, col) == QLatin1String("0");
    setcell(row, col, tick ? QStringLiteral("1") : QStringLiteral("0"));
    changecheckbox(row, col, tick ? 1 : 0);
    return true;
}
