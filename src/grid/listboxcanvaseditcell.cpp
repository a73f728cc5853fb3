#include "grid/listboxcanvaseditcell.h"

#include "grid/CellCodec.h"
#include "grid/CellTextCheck.h"
#include "grid/listboxcanvasClass.h"
#include "platform/text/Text.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>

listboxcanvaseditcell::listboxcanvaseditcell(QWidget *parent) : platform::TextArea(parent)
{
    QTextEdit *edit = textEdit();
    edit->setFrameShape(QFrame::NoFrame);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setAcceptRichText(false);
    edit->document()->setDocumentMargin(1);
    setAcceptTabs(false);
    setTextColor(Qt::black);
    setBackColor(Qt::white);
    setVisible(false);
    GotFocus = [this](platform::Control &) { Event_GotFocus(); };
    // A menu taking the keyboard for a moment does not end the edit: its commands (Revert
    // Current Cell) act on the cell being edited.
    LostFocus = [this](platform::Control &) {
        if (!qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            Event_LostFocus();
    };
    TextChange = [this](platform::TextArea &) { Event_TextChange(); };
    KeyDown = [this](platform::TextArea &, const QString &key) { return Event_KeyDown(key); };
}

listboxcanvasClass &listboxcanvaseditcell::grid() const { return platform::deref(parentlistbox); }

void listboxcanvaseditcell::Event_GotFocus()
{
    if (editing_ || !Visible())
        return;
    editing_ = true;
    typedinto = false;
    listboxcanvasClass &g = grid();
    gotfocustext = g.cell(parentrow, parentcolumn);
    gotfocusnull = g.cellisnull(parentrow, parentcolumn);
    if (gotfocusnull && g.shownullasgraphic && platform::StrEq(Text(), CellCodec::nullMarker()))
        setText(QString());
    g.passalongCellGotFocus(parentrow, parentcolumn);
}

void listboxcanvaseditcell::Event_TextChange()
{
    if (!Visible() || !parentlistbox)
        return;
    listboxcanvasClass &g = grid();
    typedinto = true;
    g.setcell(parentrow, parentcolumn, CellTextCheck::withLineEnd(Text(), lineend));
    g.recordwasedited = true;
    g.passalongtextchangefromeditcell(parentrow, parentcolumn);
}

// The cell, not the field, tells whether the user left a NULL cell empty: the field may
// already have been emptied by the grid when the focus goes.
void listboxcanvaseditcell::Event_LostFocus()
{
    if (!editing_ || !parentlistbox)
        return;
    editing_ = false;
    setVisible(false);
    listboxcanvasClass &g = grid();
    const bool cellExists = parentrow >= 0 && parentrow < g.listcount() && parentcolumn >= 0 &&
                            parentcolumn <= g.cells.ColumnUbound();
    if (cellExists && gotfocusnull && !g.cellisnull(parentrow, parentcolumn) &&
        g.cell(parentrow, parentcolumn).isEmpty())
        g.setcellnull(parentrow, parentcolumn);
    // Untouched, the value shows in the grid's form again; once typed into, the cell keeps the
    // stored form it was edited from, so only that can be written.
    if (cellExists && storedform && !typedinto)
        g.setcellvalue(parentrow, parentcolumn, shownform);
    storedform = std::nullopt;
    setBounds(int(homeleft), int(hometop), Width(), Height());
    g.passalonglostfocus(parentrow, parentcolumn);
}

bool listboxcanvaseditcell::Event_KeyDown(const QString &key)
{
    return grid().passalongcellkeydownfromeditcell(parentrow, parentcolumn, key);
}
