// Handlers of the SQL Query page's controls.
// A body that says NOT BUILT YET belongs to a feature that is not written yet.
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QString>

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
