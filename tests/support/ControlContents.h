#pragma once
// What list-like controls of a window hold, as string lists that tests compare in one step.
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Toolbar.h"

#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>

// The cells of one column of a list box, top to bottom.
inline QStringList listColumn(const platform::Listbox &list, int column)
{
    QStringList cells;
    for (int row = 0; row < list.ListCount(); ++row)
        cells << list.Cell(row, column);
    return cells;
}

// The rows of a popup menu, top to bottom.
inline QStringList popupRows(const platform::PopupMenu &popup)
{
    QStringList rows;
    for (int row = 0; row < popup.ListCount(); ++row)
        rows << popup.List(row);
    return rows;
}

// The entries of the database chooser in a main window's toolbar.
inline QStringList chooserItems(TABLEBROWSER &window)
{
    QComboBox *combo = window.Toolbar11().ToolItem10->comboBox();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
