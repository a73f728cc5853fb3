// Handlers of the search rows and the Search, Show All and Last commands.
// A body that says NOT BUILT YET belongs to a feature that is not written yet.
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QString>

void TABLEBROWSER::PushButton5_Action(platform::PushButton &)
{
    // NOT BUILT YET: loading the last rows
}

void TABLEBROWSER::PushButton3_Action(platform::PushButton &)
{
    // NOT BUILT YET: loading all rows
}

void TABLEBROWSER::PushButton1_Action(platform::PushButton &)
{
    // NOT BUILT YET: searching by the search rows
}

bool TABLEBROWSER::PopupMenu2_MouseDown(platform::PopupMenu &, int, int)
{
    // NOT BUILT YET: saving an edited row before the field popup opens
    return false;
}

void TABLEBROWSER::PopupMenu2_Change(platform::PopupMenu &)
{
    // NOT BUILT YET: focusing the row's value field
}

void TABLEBROWSER::PopupMenu3_Change(platform::PopupMenu &)
{
    // NOT BUILT YET: enabling the value field by comparator
}

bool TABLEBROWSER::PopupMenu3_MouseDown(platform::PopupMenu &, int, int)
{
    // NOT BUILT YET: saving an edited row before the comparator popup opens
    return false;
}

void TABLEBROWSER::EditField1_TextChange(platform::TextField &)
{
    // NOT BUILT YET: making Search the default button
}

void TABLEBROWSER::EditField1_GotFocus(platform::TextField &)
{
    // NOT BUILT YET: recording the value field as the focused control
}

void TABLEBROWSER::EditField1_LostFocus(platform::TextField &)
{
    // NOT BUILT YET: forgetting the focused control
}

void TABLEBROWSER::EditField1_MouseEnter(platform::TextField &)
{
    // NOT BUILT YET: the I-beam pointer over the value field
}

void TABLEBROWSER::EditField1_MouseExit(platform::TextField &)
{
    // NOT BUILT YET: the standard pointer after the value field
}

void TABLEBROWSER::EditField1_Open(platform::TextField &)
{
    // NOT BUILT YET: the value field's height
}

bool TABLEBROWSER::subtractparam_MouseDown(platform::Canvas &, int, int)
{
    // NOT BUILT YET: the pressed remove-row picture
    return false;
}

void TABLEBROWSER::subtractparam_MouseUp(platform::Canvas &, int, int)
{
    // NOT BUILT YET: removing a search row
}

bool TABLEBROWSER::addparam_MouseDown(platform::Canvas &, int, int)
{
    // NOT BUILT YET: the pressed add-row picture
    return false;
}

void TABLEBROWSER::addparam_MouseUp(platform::Canvas &, int, int)
{
    // NOT BUILT YET: adding a search row
}

void TABLEBROWSER::parampopup_Open(platform::Canvas &)
{
    // NOT BUILT YET: the value picker's face
}

void TABLEBROWSER::parampopup_MouseUp(platform::Canvas &, int, int)
{
    // NOT BUILT YET: the menu of the column's distinct values
}

bool TABLEBROWSER::parampopup_MouseDown(platform::Canvas &, int, int)
{
    // NOT BUILT YET: the pressed value picker face
    return false;
}

void TABLEBROWSER::parampopup_Paint(platform::Canvas &, platform::Graphics &)
{
    // NOT BUILT YET: nothing to draw beyond the face
}

void TABLEBROWSER::parampopup_Deactivate(platform::Canvas &)
{
    // NOT BUILT YET: the inactive value picker face
}

void TABLEBROWSER::parampopup_Activate(platform::Canvas &)
{
    // NOT BUILT YET: the active value picker face
}

void TABLEBROWSER::conjunction_Paint(conjunctioncanvas &, platform::Graphics &)
{
    // NOT BUILT YET: drawing AND / OR
}

void TABLEBROWSER::conjunction_MouseUp(conjunctioncanvas &, int, int)
{
    // NOT BUILT YET: switching every row between AND and OR
}

bool TABLEBROWSER::conjunction_MouseDown(conjunctioncanvas &, int, int)
{
    // NOT BUILT YET: taking the press for the toggle
    return false;
}
