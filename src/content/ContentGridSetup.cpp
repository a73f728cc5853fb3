// The content grid's companions: when the grid opens it is tied to its window, its two scroll
// bars and its edit field and takes the content font settings; the bars then scroll it.
#include "mainwindow/MainWindowBase.h"

#include "content/ContentPage.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "prefs/Prefsmodule.h"

void ContentPage::Contentlistbox_Open(listboxcanvasClass &sender)
{
    sender.parentwindow = &window;
    sender.myscrollbar = dynamic_cast<VaziScrollbarClass *>(window.FindControl(QStringLiteral("ScrollBar1")));
    sender.myHorizontalScrollbar = dynamic_cast<VaziScrollbarClass *>(window.FindControl(QStringLiteral("ScrollBar2")));
    sender.activecell = dynamic_cast<listboxcanvaseditcell *>(window.FindControl(QStringLiteral("listbox1editcell")));
    sender.editrow = -1;
    sender.editcolumn = -1;
    sender.oldeditrow = -1;
    sender.oldeditcol = -1;
    sender.focusrow = -1;
    sender.lastsortcolumn = -1;
    // Measured before the content font is applied, as the grid's own surface stands.
    sender.measuretheelipsis();
    sender.textfont = Prefsmodule::ContentTextFont.isEmpty() ? QStringLiteral("System") : Prefsmodule::ContentTextFont;
    sender.textsize = Prefsmodule::ContentTextSize;
    sender.defaultrowheight = Prefsmodule::ContentRowHeight;
    bindContentGridEvents();
}

void ContentPage::listbox1editcell_Open(platform::Control &sender)
{
    platform::controlAs<listboxcanvaseditcell>(sender).parentlistbox = &window.Contentlistbox();
}

namespace {
// Both bars scroll the same way: the edit field is put away first (a pending row change stays
// pending), then the grid starts at the bar's value and repaints in full.
template <class SetPosition>
void scrollContentGrid(MainWindowBase &window, const platform::ScrollBar &bar, SetPosition setPosition)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    window.ClearFocus();
    grid.hideTheEditcell();
    setPosition(grid, bar.Value());
    grid.Refresh();
}
} // namespace

void ContentPage::ScrollBar1_ValueChanged(platform::ScrollBar &sender)
{
    scrollContentGrid(window, sender, [](listboxcanvasClass &grid, int value) { grid.setscrollposition(value); });
}

void ContentPage::ScrollBar2_ValueChanged(platform::ScrollBar &sender)
{
    scrollContentGrid(window, sender, [](listboxcanvasClass &grid, int value) { grid.setscrollpositionX(value); });
}
