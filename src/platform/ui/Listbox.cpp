#include "platform/ui/Listbox.h"

#include "platform/ui/FocusFrame.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/HeadingArrow.h"
#include "platform/ui/ListCellPainter.h"
#include "platform/ui/SidewaysStillView.h"
#include "platform/ui/Window.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// Taking rows out lets the view move the current row and the selection to neighbours: both are
// put back on their own rows once `rearrange` has moved them, without raising Change.
void rearrangeKeepingSelection(QTreeWidget *tree, const std::function<void()> &rearrange)
{
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    QTreeWidgetItem *current = tree->currentItem();
    const QSignalBlocker quiet(tree);
    rearrange();
    tree->clearSelection();
    if (current)
        tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem *row : selected)
        row->setSelected(true);
}

// The list's tree.
using ListTree = SidewaysStillView<QTreeWidget>;

// Up or Down without a modifier: the keys that start a list without a current row at its top.
bool startsAtTheTop(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) && !(key.modifiers() & ~Qt::KeypadModifier);
}

} // namespace

Listbox::Listbox(QWidget *parent) : Control(parent), tree_(new ListTree)
{
    tree_->setRootIsDecorated(false);
    tree_->setIndentation(0);
    tree_->setUniformRowHeights(true);
    tree_->setColumnCount(1);
    tree_->setHeaderHidden(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->header()->setStretchLastSection(false);
    // Columns take the widths their spec gives, also narrow ones (a check-box column of 24).
    tree_->header()->setMinimumSectionSize(0);
    attachView(*this, *tree_);
    tree_->setItemDelegate(new listcells::CellPainter<Listbox>(this));
    setInner(tree_);
    // Its rows draw no focus rectangle of their own: the list shows the keyboard's focus by a frame.
    new FocusFrame(tree_);
    tree_->viewport()->installEventFilter(this);
    tree_->header()->setSectionsClickable(true);
    // Only a list that compares its rows sorts on a heading click: many lists keep their rows
    // in step with other data by position (a column model, a parallel list) and must not move.
    connect(tree_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (CompareRows)
            SortByHeading(column);
    });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (Change)
            Change(*this);
    });
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (editing_ && CellAction) {
            editing_ = false;
            CellAction(*this, tree_->indexOfTopLevelItem(item), column);
        }
    });
}

Listbox::~Listbox() = default;

// ---- columns ------------------------------------------------------------------------------------

int Listbox::ColumnCount() const { return tree_->columnCount(); }

void Listbox::setColumnCount(int count)
{
    tree_->setColumnCount(std::max(1, count));
    columnTypes_.resize(size_t(tree_->columnCount()), TypeDefault);
    applyColumnWidths();
    forgetSortOrder();
    contentsReset();
}

void Listbox::setColumnWidths(const QString &spec)
{
    columnWidths_ = spec;
    applyColumnWidths();
}

// Called whenever the rows' width may have changed (the viewport's resize events, which come
// when the list is shown or resized and when its vertical scroll bar comes or goes) and when
// the columns change.
void Listbox::applyColumnWidths()
{
    const int total = tree_->viewport()->width() > 0 ? tree_->viewport()->width() : width();
    const std::vector<int> widths = resolveColumnWidths(columnWidths_, ColumnCount(), total);
    for (size_t i = 0; i < widths.size(); ++i)
        tree_->setColumnWidth(int(i), widths[i]);
}

int Listbox::Column(int column) const
{
    checkColumn(column);
    return tree_->columnWidth(column);
}

bool Listbox::HasHeading() const { return !tree_->isHeaderHidden(); }

void Listbox::setHasHeading(bool heading) { tree_->setHeaderHidden(!heading); }

QString Listbox::Heading(int column) const
{
    checkColumn(column);
    return tree_->headerItem()->text(column);
}

void Listbox::setHeading(int column, const QString &text)
{
    checkColumn(column);
    tree_->headerItem()->setText(column, text);
}

void Listbox::setHeadings(const QStringList &headings)
{
    for (int i = 0; i < headings.size() && i < ColumnCount(); ++i)
        tree_->headerItem()->setText(i, headings[i]);
}

void Listbox::setColumnAlignment(int column, int align)
{
    checkColumn(column);
    const Qt::Alignment h = align == 2 ? Qt::AlignHCenter : align == 3 ? Qt::AlignRight : Qt::AlignLeft;
    for (int row = 0; row < ListCount(); ++row)
        rowItem(row)->setTextAlignment(column, h | Qt::AlignVCenter);
}

void Listbox::setColumnType(int column, int type)
{
    checkColumn(column);
    columnTypes_[size_t(column)] = type;
}

void Listbox::checkColumn(int column) const
{
    if (column < 0 || column >= ColumnCount())
        throw OutOfBoundsException();
}

// ---- rows --------------------------------------------------------------------------------------

QTreeWidgetItem *Listbox::rowItem(int row) const
{
    QTreeWidgetItem *item = row >= 0 ? tree_->topLevelItem(row) : nullptr;
    if (!item)
        throw OutOfBoundsException();
    return item;
}

QTreeWidgetItem *Listbox::newItem(const QStringList &cells) const
{
    auto *item = new QTreeWidgetItem;
    for (int i = 0; i < cells.size() && i < ColumnCount(); ++i)
        item->setText(i, cells[i]);
    for (int i = 0; i < ColumnCount(); ++i)
        if (columnTypes_.size() > size_t(i) && columnTypes_[size_t(i)] == TypeCheckbox)
            item->setCheckState(i, Qt::Unchecked);
    return item;
}

int Listbox::AddRow(const QString &first) { return AddRow(QStringList{first}); }

int Listbox::AddRow(const QStringList &cells)
{
    tree_->addTopLevelItem(newItem(cells));
    lastIndex_ = ListCount() - 1;
    return lastIndex_;
}

void Listbox::AddRows(const std::vector<NewRow> &rows)
{
    if (rows.empty())
        return;
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(rows.size()));
    for (const NewRow &row : rows) {
        QTreeWidgetItem *item = newItem(row.cells);
        for (const auto &[column, tag] : row.tags)
            if (column >= 0 && column < ColumnCount())
                item->setData(column, Qt::UserRole + 1, tag);
        items.append(item);
    }
    tree_->addTopLevelItems(items);
    lastIndex_ = ListCount() - 1;
}

void Listbox::InsertRow(int row, const QString &first)
{
    row = std::clamp(row, 0, ListCount());
    tree_->insertTopLevelItem(row, newItem({first}));
    lastIndex_ = row;
}

void Listbox::RemoveRow(int row) { delete rowItem(row); }

void Listbox::DeleteAllRows()
{
    tree_->clear();
    lastIndex_ = -1;
    forgetSortOrder();
    contentsReset();
}

int Listbox::ListCount() const { return tree_->topLevelItemCount(); }

QString Listbox::Cell(int row, int column) const
{
    checkColumn(column);
    return rowItem(row)->text(column);
}

void Listbox::setCell(int row, int column, const QString &text)
{
    checkColumn(column);
    rowItem(row)->setText(column, text);
}

QVariant Listbox::CellTag(int row, int column) const
{
    checkColumn(column);
    return rowItem(row)->data(column, Qt::UserRole + 1);
}

void Listbox::setCellTag(int row, int column, const QVariant &tag)
{
    checkColumn(column);
    rowItem(row)->setData(column, Qt::UserRole + 1, tag);
}

QVariant Listbox::RowTag(int row) const { return rowItem(row)->data(0, Qt::UserRole); }

void Listbox::setRowTag(int row, const QVariant &tag) { rowItem(row)->setData(0, Qt::UserRole, tag); }

int Listbox::CellType(int row, int column) const
{
    checkColumn(column);
    const QVariant type = rowItem(row)->data(column, Qt::UserRole + 2);
    return type.isValid() ? type.toInt() : columnTypes_[size_t(column)];
}

void Listbox::setCellType(int row, int column, int type)
{
    checkColumn(column);
    QTreeWidgetItem *item = rowItem(row);
    item->setData(column, Qt::UserRole + 2, type);
    if (type == TypeCheckbox && item->data(column, Qt::CheckStateRole).isNull())
        item->setCheckState(column, Qt::Unchecked);
}

bool Listbox::CellCheck(int row, int column) const
{
    checkColumn(column);
    return rowItem(row)->checkState(column) == Qt::Checked;
}

void Listbox::setCellCheck(int row, int column, bool checked)
{
    checkColumn(column);
    rowItem(row)->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked);
}

void Listbox::setCellBold(int row, int column, bool bold)
{
    checkColumn(column);
    QTreeWidgetItem *item = rowItem(row);
    QFont font = item->font(column);
    font.setBold(bold);
    item->setFont(column, font);
}

void Listbox::setRowHeight(int height)
{
    rowHeight_ = height;
    tree_->doItemsLayout();
}

void Listbox::setGridLinesHorizontal(bool shown)
{
    gridLinesHorizontal_ = shown;
    tree_->viewport()->update();
}

void Listbox::setGridLinesVertical(bool shown)
{
    gridLinesVertical_ = shown;
    tree_->viewport()->update();
}

// ---- selection and editing -----------------------------------------------------------------------

void Listbox::setSelected(int row, bool selected) { rowItem(row)->setSelected(selected); }

void Listbox::EditCell(int row, int column)
{
    checkColumn(column);
    QTreeWidgetItem *item = rowItem(row);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editing_ = true;
    tree_->editItem(item, column);
}

// ---- row dragging --------------------------------------------------------------------------------

// Follows a left press on a row until its release. Until the mouse has moved the system's drag
// distance the press stays an ordinary click; the moves are kept from the list all along, so
// that its drag-selection does not change the selection under a row drag. Returns true for
// the events it takes.
bool Listbox::dragFilter(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        QTreeWidgetItem *item = dragReorder_ && event->button() == Qt::LeftButton ? tree_->itemAt(at) : nullptr;
        dragRow_ = item ? tree_->indexOfTopLevelItem(item) : -1;
        dragStart_ = at;
        dragging_ = false;
        return false;
    }
    case QEvent::MouseMove:
        if (dragRow_ < 0)
            return false;
        if (!dragging_ && (at - dragStart_).manhattanLength() >= QApplication::startDragDistance())
            dragging_ = true;
        if (dragging_) {
            // Beyond the top or bottom edge the rows scroll, so that a row can go anywhere.
            QScrollBar *bar = tree_->verticalScrollBar();
            if (at.y() < 0)
                bar->setValue(bar->value() - bar->singleStep());
            else if (at.y() >= tree_->viewport()->height())
                bar->setValue(bar->value() + bar->singleStep());
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (event->button() != Qt::LeftButton || dragRow_ < 0)
            return false;
        if (!dragging_) {
            dragRow_ = -1;
            return false;
        }
        finishDrag(at);
        return true;
    default: return false;
    }
}

void Listbox::finishDrag(const QPoint &at)
{
    const int from = dragRow_;
    dragRow_ = -1;
    dragging_ = false;
    // The list still holds the press; a release away from every row ends it without a click
    // (a release on the pressed row's check box would toggle it).
    QMouseEvent endPress(QEvent::MouseButtonRelease, QPointF(-1, -1), tree_->viewport()->mapToGlobal(QPointF(-1, -1)),
                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree_->viewport(), &endPress);
    const int gap = dropGap(at);
    const int to = gap > from ? gap - 1 : gap;
    if (from >= ListCount() || to == from)
        return;
    if (DragReorderRows && DragReorderRows(*this, to, -1))
        return;
    if (from < ListCount() && to < ListCount()) // the handler may have changed the rows
        moveRow(from, to);
}

// The gap between rows nearest to a point of the viewport: 0 above the first row, ListCount()
// below the last. Points above or below the viewport count as its top or bottom row.
int Listbox::dropGap(const QPoint &at) const
{
    const int y = std::clamp(at.y(), 0, std::max(0, tree_->viewport()->height() - 1));
    QTreeWidgetItem *item = tree_->itemAt(QPoint(1, y));
    if (!item)
        return ListCount();
    const int row = tree_->indexOfTopLevelItem(item);
    return at.y() > tree_->visualItemRect(item).center().y() ? row + 1 : row;
}

// Moves a row with its cells, tags, checks and selection; the selection as a whole does not
// change, so no Change is raised.
void Listbox::moveRow(int from, int to)
{
    QTreeWidgetItem *item = rowItem(from);
    rearrangeKeepingSelection(tree_, [&] {
        tree_->takeTopLevelItem(from);
        tree_->insertTopLevelItem(to, item);
    });
}

// ---- sorting -------------------------------------------------------------------------------------

// Refilled contents are in no sorted order until a heading is clicked again.
void Listbox::forgetSortOrder()
{
    sortColumn_ = -1;
    tree_->header()->setSortIndicatorShown(false);
}

void Listbox::SortByHeading(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    sortColumn_ = column;
    std::vector<int> order(static_cast<size_t>(ListCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this, column](int a, int b) {
        return sortAscending_ ? rowGoesFirst(a, b, column) : rowGoesFirst(b, a, column);
    });
    putRowsInOrder(order);
    showSortArrow(*tree_->header(), column, sortAscending_);
}

// A comparison may never answer "equal" (a greater-or-not test does that); asking both ways
// keeps the order strict, so equal rows stay where they were.
bool Listbox::rowGoesFirst(int row1, int row2, int column)
{
    const auto compare = [&](int a, int b) {
        int result = 0;
        if (CompareRows && CompareRows(*this, a, b, column, result))
            return result;
        return Cell(a, column).compare(Cell(b, column), Qt::CaseInsensitive);
    };
    return compare(row1, row2) < 0 && compare(row2, row1) >= 0;
}

// New row i is the old row order[i]; the selection and the current row go with their rows.
void Listbox::putRowsInOrder(const std::vector<int> &order)
{
    QList<QTreeWidgetItem *> items;
    for (int row : order)
        items << rowItem(row);
    rearrangeKeepingSelection(tree_, [&] {
        while (tree_->topLevelItemCount() > 0)
            tree_->takeTopLevelItem(0);
        tree_->addTopLevelItems(items);
    });
}

// ---- events --------------------------------------------------------------------------------------

bool Listbox::mousePress(QMouseEvent *event)
{
    noteMousePress(event->button());
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem *item = tree_->itemAt(at);
    if (!item || !CellClick)
        return false;
    const int row = tree_->indexOfTopLevelItem(item);
    const int column = tree_->columnAt(at.x());
    const QRect cell = tree_->visualItemRect(item);
    const int cellLeft = tree_->header()->sectionViewportPosition(column);
    return CellClick(*this, row, column, at.x() - cellLeft, at.y() - cell.top());
}

bool Listbox::eventFilter(QObject *watched, QEvent *event)
{
    // The view lays out its viewport after the list's own resize (and only once shown), so the
    // column widths follow the viewport's real width from here.
    if (watched == tree_->viewport() && event->type() == QEvent::Resize)
        applyColumnWidths();
    if (watched == tree_->viewport()) {
        switch (event->type()) {
        case QEvent::Resize: applyColumnWidths(); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (dragFilter(static_cast<QMouseEvent *>(event)))
                return true;
            break;
        default: break;
        }
        if (event->type() == QEvent::MouseButtonPress && mousePress(static_cast<QMouseEvent *>(event)))
            return true;
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The second press of a double click is a press as well.
            if (mousePress(static_cast<QMouseEvent *>(event)))
                return true;
            QTimer::singleShot(0, this, [this] { raiseDoubleClick(); });
        }
    }
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (KeyDown && !Window::isCommandChord(key) && KeyDown(*this, Window::keyText(key)))
            return true;
        // A list without a current row starts at its first row, whatever reloaded it: the view
        // keeps a current row of its own that no selection shows, and would go on from there.
        if (startsAtTheTop(*key) && SelCount() == 0 && ListCount() > 0) {
            setListIndex(0);
            return true;
        }
    }
    return Control::eventFilter(watched, event);
}

void Listbox::raiseDoubleClick()
{
    if (DoubleClick)
        DoubleClick(*this);
}

void Listbox::resizeEvent(QResizeEvent *event)
{
    Control::resizeEvent(event);
    applyColumnWidths(); // the viewport's own resize follows once the tree has laid itself out
}

} // namespace platform
