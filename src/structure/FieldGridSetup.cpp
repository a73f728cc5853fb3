// The Structure page's field grid: tied to its window, scroll bar and edit field when it opens.
#include "mainwindow/TABLEBROWSER.h"

#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"

listboxcanvasClass &TABLEBROWSER::Listbox4() const
{
    return ControlAs<listboxcanvasClass>(QStringLiteral("Listbox4"));
}

void TABLEBROWSER::Listbox4_Open(listboxcanvasClass &sender)
{
    // Length, Not Null, FK and Prim are centred.
    for (int column : {2, 3, 5, 6})
        sender.columnalignment[column] = 2;
    sender.editrow = -1;
    sender.editcolumn = -1;
    sender.parentwindow = this;
    sender.myscrollbar = dynamic_cast<VaziScrollbarClass *>(FindControl(QStringLiteral("ScrollBar3")));
    sender.activecell = dynamic_cast<listboxcanvaseditcell *>(FindControl(QStringLiteral("rpeditcell1")));
}

void TABLEBROWSER::rpeditcell1_Open(platform::Control &sender)
{
    platform::controlAs<listboxcanvaseditcell>(sender).parentlistbox = &Listbox4();
}

// NOT BUILT YET: applying an edited field row to the table (the field editor).
void TABLEBROWSER::updatestructurerow(int64_t /*row*/) {}
