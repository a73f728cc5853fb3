#include "controls/ViewEditorListbox.h"

ViewEditorListbox::ViewEditorListbox(QWidget *parent) : platform::Listbox(parent) {}

ViewEditorListbox::~ViewEditorListbox() = default;

bool ViewEditorListbox::HasEditCell() const
{
    return editrow >= 0 && editrow < ListCount() && editcolumn >= 0 && editcolumn < ColumnCount();
}

void ViewEditorListbox::contentsReset()
{
    editrow = -1;
    editcolumn = -1;
}

void ViewEditorListbox::raiseDoubleClick()
{
    if (HasEditCell())
        platform::Listbox::raiseDoubleClick();
}
