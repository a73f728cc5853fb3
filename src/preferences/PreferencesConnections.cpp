// The Server Connections page: the saved connections in ListBox1 (row r shows element r + 1
// of Prefsmodule::connections), with add, delete, duplicate, edit and drag to reorder, and the
// default connection. Adding and editing happen in the server connection window, shown as a
// sheet; it calls back through savedconnectionschanged to refill this page.
#include "preferences/Preferences.h"

#include "prefs/Prefsmodule.h"

#include "mainwindow/ServerConnectionWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"

#include <QtCore/QPointer>

#include <algorithm>

namespace {

// The element of Prefsmodule::connections that list row `row` shows; 0 when none.
int64_t elementofrow(int row)
{
    const int64_t element = int64_t(row) + 1;
    return row >= 0 && element <= Prefsmodule::connections.Ubound() ? element : 0;
}

// The connection window for this page, calling back into the page when it has changed the
// saved connections (the Preferences window may have closed meanwhile).
connectionswindow &connectionsheet(Preferences &page)
{
    connectionswindow &sheet = connectionswindow::Shared();
    QPointer<Preferences> guarded(&page);
    sheet.savedconnectionschanged = [guarded] {
        if (guarded && !guarded->IsClosed())
            guarded->loadcontrols();
    };
    return sheet;
}

} // namespace

bool Preferences::Canvas1_MouseDown(platform::Canvas &, int, int) { return true; }
bool Preferences::Canvas2_MouseDown(platform::Canvas &, int, int) { return true; }
bool Preferences::Canvas3_MouseDown(platform::Canvas &, int, int) { return true; }

void Preferences::Canvas1_MouseUp(platform::Canvas &, int, int) { connectionsheet(*this).showForAdd(*this); }

void Preferences::Canvas2_MouseUp(platform::Canvas &, int, int)
{
    const int row = ListBox1().ListIndex();
    const int64_t element = elementofrow(row);
    if (element == 0)
        return;
    ListBox1().RemoveRow(row);
    Prefsmodule::connections.Remove(element);
    Prefsmodule::savepreferences();
}

void Preferences::Canvas3_MouseUp(platform::Canvas &, int, int)
{
    const int64_t element = elementofrow(ListBox1().ListIndex());
    if (element == 0)
        return;
    const ConnectionClass &source = platform::deref(Prefsmodule::connections[element]);
    auto copy = std::make_shared<ConnectionClass>(source);
    copy->name = source.name + QStringLiteral("Copy");
    Prefsmodule::connections.Append(copy);
    loadcontrols();
    Prefsmodule::savepreferences();
}

// The backdrop picture is the canvas's whole look.
void Preferences::Canvas3_Paint(platform::Canvas &, platform::Graphics &) {}

void Preferences::ListBox1_DoubleClick(platform::Listbox &sender)
{
    const int64_t element = elementofrow(sender.ListIndex());
    if (element != 0)
        connectionsheet(*this).showForUpdate(*this, element);
}

bool Preferences::ListBox1_CellClick(platform::Listbox &, int row, int, int, int)
{
    lastrowclicked = row;
    return false;
}

bool Preferences::ListBox1_DragReorderRows(platform::Listbox &, int newPosition, int)
{
    const int64_t element = elementofrow(int(lastrowclicked));
    if (element == 0)
        return false;
    ConnectionClassRef moved = Prefsmodule::connections[element];
    Prefsmodule::connections.Remove(element);
    const int64_t target = std::min<int64_t>(int64_t(newPosition) + 1, Prefsmodule::connections.Ubound() + 1);
    if (target > Prefsmodule::connections.Ubound())
        Prefsmodule::connections.Append(moved);
    else
        Prefsmodule::connections.Insert(std::max<int64_t>(target, 1), moved);
    Prefsmodule::savepreferences();
    return false;
}

bool Preferences::ListBox1_CellBackgroundPaint(platform::Listbox &, platform::Graphics &g, int row, int)
{
    if (row % 2 == 0) {
        g.ForeColor = QColor(230, 230, 255);
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}

void Preferences::PopupMenu8_Change(platform::PopupMenu &sender) // once open
{
    if (!windowopen)
        return;
    Prefsmodule::defaultconnection = sender.Text();
    Prefsmodule::savepreferences();
}

void Preferences::CheckBox12_Action(platform::CheckBox &sender)
{
    Prefsmodule::openfirstwindowtofavorite = sender.Value();
}
