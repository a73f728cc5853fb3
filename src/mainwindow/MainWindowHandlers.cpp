// Handlers of the main window's later controls whose behaviour belongs to features that are
// not written yet. Each exists so that its control is bound as it will be; the body says what
// it is for. Handlers answering a Boolean answer false (the press or key is not taken).
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QString>

void TABLEBROWSER::Canvas61_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: the views editor's text one size larger
}

void TABLEBROWSER::Canvas62_MovedSplitter(FooterBarCanvas &, int64_t)
{
    // NOT BUILT YET: laying out the views page around its splitter
}

void TABLEBROWSER::Canvas632_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: duplicating the chosen view
}

void TABLEBROWSER::Canvas634_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: the Total row of the view results
}

void TABLEBROWSER::Canvas63_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: the new-view sheet
}

void TABLEBROWSER::Canvas631_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: dropping the chosen view
}

void TABLEBROWSER::Canvas635_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: natural column widths of the view results
}

void TABLEBROWSER::EditField5_GotFocus(platform::TextArea &)
{
    // NOT BUILT YET: recording the views editor as the focused control
}

void TABLEBROWSER::EditField5_TextChange(platform::TextArea &)
{
    // NOT BUILT YET: colouring the view's SQL
}

void TABLEBROWSER::EditField5_Open(platform::TextArea &)
{
    // NOT BUILT YET: nothing to do when the views editor opens
}

void TABLEBROWSER::EditField5_MouseEnter(platform::TextArea &)
{
    // NOT BUILT YET: the I-beam pointer over the views editor
}

void TABLEBROWSER::EditField5_MouseExit(platform::TextArea &)
{
    // NOT BUILT YET: the standard pointer after the views editor
}

void TABLEBROWSER::Canvas4_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: duplicating the selected records
}

void TABLEBROWSER::runquerybutton_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: running the custom query
}

void TABLEBROWSER::Canvas65_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: the query editor's text one size larger
}

void TABLEBROWSER::Canvas66_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: the query editor's text one size smaller
}

void TABLEBROWSER::Canvas67_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: query text history forward
}

void TABLEBROWSER::Canvas68_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: query text history back
}

void TABLEBROWSER::SpecialQuerySplitter_MovedSplitter(FooterBarCanvas &, int64_t)
{
    // NOT BUILT YET: laying out the query page around its splitter
}

void TABLEBROWSER::Canvas70_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: the Total row of the query results
}

void TABLEBROWSER::Canvas701_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: fitting the query result columns to their text
}

void TABLEBROWSER::Canvas171_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: duplicating a table
}

void TABLEBROWSER::Canvas181_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: dropping tables
}

void TABLEBROWSER::Canvas191_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: creating a table
}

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

void TABLEBROWSER::DeleteFieldButton_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: dropping the selected field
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

void TABLEBROWSER::Canvas37_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: reloading the trigger list
}

void TABLEBROWSER::Canvas371_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: the foreign key and trigger editors
}

void TABLEBROWSER::Canvas372_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: dropping the selected triggers
}

void TABLEBROWSER::TabControlCanvas1_Change(TabControlCanvas &)
{
    // NOT BUILT YET: showing the chosen tab's query
}

void TABLEBROWSER::EditField2_GotFocus(platform::TextArea &)
{
    // NOT BUILT YET: recording the query editor as the focused control
}

void TABLEBROWSER::EditField2_TextChange(platform::TextArea &)
{
    // NOT BUILT YET: colouring the query, its history and the tab's query text
}

void TABLEBROWSER::EditField2_Open(platform::TextArea &)
{
    // NOT BUILT YET: the I-beam cursor of the query editor
}

void TABLEBROWSER::EditField2_MouseEnter(platform::TextArea &)
{
    // NOT BUILT YET: the I-beam pointer over the query editor
}

void TABLEBROWSER::EditField2_MouseExit(platform::TextArea &)
{
    // NOT BUILT YET: the standard pointer after the query editor
}

bool TABLEBROWSER::EditField2_KeyDown(platform::TextArea &, const QString &)
{
    // NOT BUILT YET: Enter runs the query
    return false;
}

void TABLEBROWSER::Canvas39_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: adding a query tab
}

void TABLEBROWSER::Canvas391_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: clearing every query tab
}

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

void TABLEBROWSER::ScrollBar3_ValueChanged(platform::ScrollBar &)
{
    // NOT BUILT YET: scrolling the field grid
}

void TABLEBROWSER::PushButton7_Open(platform::PushButton &)
{
    // NOT BUILT YET: nothing: the test-rows button stays hidden
}

void TABLEBROWSER::PushButton7_Action(platform::PushButton &)
{
    // NOT BUILT YET: inserting test rows
}

void TABLEBROWSER::PopupMenu7_Change(platform::PopupMenu &)
{
    // NOT BUILT YET: relabelling the content grid's text encoding
}

bool TABLEBROWSER::Canvas30_MouseDown(platform::Canvas &, int, int)
{
    // NOT BUILT YET: the pressed reload-content picture
    return false;
}

void TABLEBROWSER::Canvas30_MouseUp(platform::Canvas &, int, int)
{
    // NOT BUILT YET: going to the content of the showing table
}

void TABLEBROWSER::Timer2_Action(platform::Timer &)
{
    // NOT BUILT YET: flashing the status strip after a copy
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
