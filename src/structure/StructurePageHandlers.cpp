// Handlers of the Structure page's controls.
// A body that says NOT BUILT YET belongs to a feature that is not written yet.
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QString>

void TABLEBROWSER::Canvas581_MovedSplitter(FooterBarCanvas &, int64_t)
{
    // NOT BUILT YET: laying out the structure page around the table list splitter
}

void TABLEBROWSER::Canvas121_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: reloading the chosen table's structure
}

void TABLEBROWSER::Canvas241_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: dropping the selected index
}

void TABLEBROWSER::Canvas251_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: the create-index dialog
}

void TABLEBROWSER::DupFieldButton_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: duplicating the selected field row
}

void TABLEBROWSER::structuresplitter1_MovedSplitter(FooterBarCanvas &, int64_t)
{
    // NOT BUILT YET: laying out fields and indexes around their splitter
}

void TABLEBROWSER::AddfieldButton_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: adding a field row
}

void TABLEBROWSER::Canvas48_MouseUp(platform::Canvas &, int, int)
{
    // NOT BUILT YET: showing the reserved words
}

bool TABLEBROWSER::Canvas48_MouseDown(platform::Canvas &, int, int)
{
    // NOT BUILT YET: the pressed reserved-words picture
    return false;
}

void TABLEBROWSER::Canvas48_Paint(platform::Canvas &, platform::Graphics &)
{
    // NOT BUILT YET: the active and inactive reserved-words pictures
}

bool TABLEBROWSER::Canvas35_MouseDown(platform::Canvas &, int, int)
{
    // NOT BUILT YET: the pressed show-create-table picture
    return false;
}

void TABLEBROWSER::Canvas35_Paint(platform::Canvas &, platform::Graphics &)
{
    // NOT BUILT YET: the active and inactive show-create-table pictures
}

void TABLEBROWSER::Canvas35_MouseUp(platform::Canvas &, int, int)
{
    // NOT BUILT YET: showing the chosen table's CREATE statement
}

void TABLEBROWSER::PopupMenu9_Change(platform::PopupMenu &)
{
    // NOT BUILT YET: putting a default value into the field grid's edit cell
}

void TABLEBROWSER::ScrollBar3_ValueChanged(platform::ScrollBar &)
{
    // NOT BUILT YET: scrolling the field grid
}
