#include "platform/ui/ListSelection.h"

#include "platform/system/RuntimeExceptions.h"

#include <QtWidgets/QAbstractItemView>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

Qt::ScrollBarPolicy scrollBarPolicy(ListSelection::ScrollBarMode mode)
{
    switch (mode) {
    case ListSelection::ScrollBarMode::Never: return Qt::ScrollBarAlwaysOff;
    case ListSelection::ScrollBarMode::Always: return Qt::ScrollBarAlwaysOn;
    case ListSelection::ScrollBarMode::AsNeeded: break;
    }
    return Qt::ScrollBarAsNeeded;
}

} // namespace

void ListSelection::attachView(QWidget &list, QAbstractItemView &view)
{
    list_ = &list;
    view_ = &view;
    view_->setVerticalScrollBarPolicy(scrollBarPolicy(scrollBarVertical_));
    view_->setHorizontalScrollBarPolicy(scrollBarPolicy(scrollBarHorizontal_));
}

int ListSelection::rowCount() const { return view_->model()->rowCount(); }

void ListSelection::checkRow(int row) const
{
    if (row < 0 || row >= rowCount())
        throw OutOfBoundsException();
}

// A row is selected whole (the views select rows), so its first cell tells; a column added
// since the row was selected does not unselect it.
bool ListSelection::Selected(int row) const
{
    checkRow(row);
    return view_->selectionModel()->isSelected(view_->model()->index(row, 0));
}

int ListSelection::ListIndex() const
{
    int first = -1;
    for (const QItemSelectionRange &range : view_->selectionModel()->selection())
        if (first < 0 || range.top() < first)
            first = range.top();
    return first;
}

void ListSelection::setListIndex(int row)
{
    if (row == -1) {
        view_->clearSelection();
        return;
    }
    checkRow(row);
    view_->selectionModel()->setCurrentIndex(view_->model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The rows that have a selected cell, each once (the selection's ranges may overlap), counted
// without a list of every selected cell, which a million selected rows would make.
int ListSelection::SelCount() const
{
    const int rows = rowCount();
    std::vector<bool> counted(size_t(rows), false);
    int count = 0;
    for (const QItemSelectionRange &range : view_->selectionModel()->selection())
        for (int row = std::max(0, range.top()); row <= range.bottom() && row < rows; ++row)
            if (!counted[size_t(row)]) {
                counted[size_t(row)] = true;
                ++count;
            }
    return count;
}

void ListSelection::setMultipleSelection(bool multiple)
{
    view_->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int ListSelection::ScrollPosition() const
{
    const QModelIndex top = view_->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ListSelection::setScrollPosition(int row)
{
    if (rowCount() == 0)
        return;
    view_->scrollTo(view_->model()->index(std::clamp(row, 0, rowCount() - 1), 0), QAbstractItemView::PositionAtTop);
}

void ListSelection::setScrollBarVertical(ScrollBarMode mode)
{
    scrollBarVertical_ = mode;
    view_->setVerticalScrollBarPolicy(scrollBarPolicy(mode));
}

void ListSelection::setScrollBarHorizontal(ScrollBarMode mode)
{
    scrollBarHorizontal_ = mode;
    view_->setHorizontalScrollBarPolicy(scrollBarPolicy(mode));
}

int ListSelection::RowFromXY(int x, int y) const
{
    const QModelIndex at = view_->indexAt(view_->viewport()->mapFrom(list_, QPoint(x, y)));
    return at.isValid() ? at.row() : -1;
}

int ListSelection::ColumnFromXY(int x, int y) const
{
    const QModelIndex at = view_->indexAt(view_->viewport()->mapFrom(list_, QPoint(x, y)));
    return at.isValid() ? at.column() : -1;
}

} // namespace platform
