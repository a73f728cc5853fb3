#include "controls/ViewEditorListbox.h"

ViewEditorListbox::ViewEditorListbox(QWidget *parent) : platform::Listbox(parent) {}

ViewEditorListbox::~ViewEditorListbox() = default;

bool ViewEditorListbox::HasEditCell() const
{
    return editrow >= 0 && editrow < ListCount() && editcolumn >= 0 && editcolumn < ColumnCount();
}

void ViewEditorListbox::setCellNull(int row, int column) { setCellTag(row, column, true); }

bool ViewEditorListbox::CellIsNull(int row, int column) const
{
    const QVariant tag = CellTag(row, column);
    return tag.typeId() == QMetaType::Bool && tag.toBool();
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
