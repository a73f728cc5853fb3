/*
 * Keeps beside a cell's text what the text cannot carry, in the cell's tag. The tag takes one of
 * three shapes: the bool true for NULL, a list of text and bytes, or a list of text, bytes and
 * value. Readers compare the kept text with the text now shown, so once a cell's text changes, its
 * old bytes and value no longer count.
 */
#include "controls/ViewEditorListbox.h"

#include "grid/CellSummary.h"

#include <QtCore/QVariantList>

Q_DECLARE_METATYPE(platform::DatabaseValue)

ViewEditorListbox::ViewEditorListbox(QWidget *parent) : platform::Listbox(parent) {}

ViewEditorListbox::~ViewEditorListbox() = default;

bool ViewEditorListbox::HasEditCell() const
{
    return editrow >= 0 && editrow < ListCount() && editcolumn >= 0 && editcolumn < ColumnCount();
}

QVariant ViewEditorListbox::nullTag() { return true; }

QVariant ViewEditorListbox::bytesTag(const QString &text, const QByteArray &bytes) { return QVariantList{text, bytes}; }

void ViewEditorListbox::setCellNull(int row, int column) { setCellTag(row, column, nullTag()); }

bool ViewEditorListbox::CellIsNull(int row, int column) const
{
    const QVariant tag = CellTag(row, column);
    // The type test comes first because a list tag marks kept bytes, not NULL.
    return tag.typeId() == QMetaType::Bool && tag.toBool();
}

void ViewEditorListbox::setCellBytes(int row, int column, const QByteArray &bytes)
{
    // The cell's text must be set before this call, since the text read here is what CellBytes
    // later compares.
    setCellTag(row, column, bytesTag(Cell(row, column), bytes));
}

QByteArray ViewEditorListbox::CellBytes(int row, int column) const
{
    const QVariantList kept = CellTag(row, column).toList();
    const QString text = Cell(row, column);
    // Both list shapes pass, as the bytes come second in each.
    if (kept.size() >= 2 && kept[0].toString() == text)
        return kept[1].toByteArray();
    return text.toUtf8();
}

void ViewEditorListbox::setCellValue(int row, int column, const platform::DatabaseValue &value, const QByteArray &bytes)
{
    if (value.IsNull()) {
        setCellNull(row, column);
        return;
    }
    setCellTag(row, column, QVariantList{Cell(row, column), bytes, QVariant::fromValue(value)});
}

platform::DatabaseValue ViewEditorListbox::CellValue(int row, int column) const
{
    if (CellIsNull(row, column))
        return {};
    const QVariantList kept = CellTag(row, column).toList();
    const QString text = Cell(row, column);
    // A two-entry tag from setCellBytes holds no value, so such a cell falls through to its text.
    if (kept.size() == 3 && kept[0].toString() == text)
        return kept[2].value<platform::DatabaseValue>();
    return platform::DatabaseValue::fromText(text);
}

std::optional<QByteArray> ViewEditorListbox::BlobBytes(int row, int column) const
{
    return CellSummary::shownBlob(Cell(row, column), CellBytes(row, column));
}

QString ViewEditorListbox::FullCell(int row, int column) const
{
    const QString shown = Cell(row, column);
    const QByteArray bytes = CellBytes(row, column);
    return CellSummary::fullText(shown, bytes, bytes != shown.toUtf8());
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
