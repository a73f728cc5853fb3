// Handlers of the Views page's controls.
// A body that says NOT BUILT YET belongs to a feature that is not written yet.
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
