#include "controls/ResultListbox.h"

#include "controls/QueryColumnFit.h"

#include "grid/CellCodec.h"
#include "grid/CellSummary.h"
#include "grid/GridSort.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/FocusFrame.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/HeadingArrow.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ListCellPainter.h"
#include "platform/ui/SidewaysStillView.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QTableView>

#include <QtCore/QTimer>

#include <algorithm>
#include <unordered_map>

namespace {

// A table view, not a tree: a tree lays out every row again whenever rows arrive, which at a
// million rows stops the window on each batch; the table's rows all have one fixed height and
// cost nothing until shown.
class ResultView : public platform::SidewaysStillView<QTableView> {
public:
    // Every row as high as the cell painter makes a line of text in the view's font.
    void fitRowHeight()
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.text = QStringLiteral("Xg");
        option.features |= QStyleOptionViewItem::HasDisplay;
        const int height = itemDelegate()->sizeHint(option, QModelIndex()).height();
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setDefaultSectionSize(height);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        SidewaysStillView::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fitRowHeight();
    }
};

// From this many rows a sort runs on its own thread.
constexpr int kBackgroundSortRows = 50000;

} // namespace

ResultListbox::ResultListbox(QWidget *parent) : Control(parent), view_(new ResultView)
{
    editrow = 0;
    editcolumn = 0;
    view_->setModel(&model_);
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView &heading = *view_->horizontalHeader();
    heading.hide();
    heading.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading.setHighlightSections(false);
    heading.setStretchLastSection(false);
    heading.setMinimumSectionSize(0);
    heading.setSectionsClickable(true);
    attachView(*this, *view_);
    view_->setItemDelegate(new platform::listcells::CellPainter<ResultListbox>(this));
    static_cast<ResultView *>(view_)->fitRowHeight();
    setInner(view_);
    // The rows draw no focus of their own (a cell's focus rectangle is off): a keyboard user sees
    // the list take the focus by its frame.
    new platform::FocusFrame(view_);
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    connect(&heading, &QHeaderView::sectionClicked, this, [this](int column) { SortByHeading(column); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (Change)
            Change(*this);
    });
}

ResultListbox::~ResultListbox() = default;

// ---- columns ------------------------------------------------------------------------------------

void ResultListbox::setColumnCount(int count)
{
    model_.Reset(count);
    applyColumnWidths();
    forgetSortOrder();
    contentsReset();
}

void ResultListbox::setColumnWidths(const QString &widths)
{
    columnWidths_ = widths;
    applyColumnWidths();
}

void ResultListbox::FitColumnsToContents()
{
    if (ListCount() == 0)
        return;
    platform::Picture scratch(1, 1);
    platform::Graphics &g = scratch.Graphics();
    g.TextFont = QStringLiteral("System");
    g.TextSize = TextSize();
    QueryColumnFit fit{g.Font(), scratch.Pixels(), {}, Rows(), ResultRowsModel::nullText()};
    for (int c = 0; c < ColumnCount(); ++c)
        fit.headings << Heading(c);
    const uint64_t version = RowsVersion();
    const uint64_t generation = ++fitGeneration_;
    QueryColumnFit::inBackground(std::move(fit), this, [this, version, generation](const QString &widths) {
        if (generation != fitGeneration_)
            return;
        if (RowsVersion() != version)
            FitColumnsToContents();
        else
            setColumnWidths(widths);
    });
}

void ResultListbox::applyColumnWidths()
{
    const int total = view_->viewport()->width() > 0 ? view_->viewport()->width() : width();
    const std::vector<int> widths = platform::resolveColumnWidths(columnWidths_, ColumnCount(), total);
    if (widths.empty())
        return;
    // Each column's width set on its own moves every column after it, which makes a wide result
    // cost the square of its columns: the width most columns share goes to all of them in one
    // step, and only the columns that differ are set apart.
    std::unordered_map<int, int> counts;
    int shared = widths.front();
    for (const int width : widths)
        if (++counts[width] > counts[shared])
            shared = width;
    QHeaderView *header = view_->horizontalHeader();
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), std::max(shared, 0)));
    header->setDefaultSectionSize(shared);
    for (size_t i = 0; i < widths.size(); ++i)
        if (widths[i] != shared)
            view_->setColumnWidth(int(i), widths[i]);
}

int ResultListbox::Column(int column) const
{
    if (column < 0 || column >= ColumnCount())
        throw platform::OutOfBoundsException();
    return view_->columnWidth(column);
}

bool ResultListbox::HasHeading() const { return !view_->horizontalHeader()->isHidden(); }

void ResultListbox::setHasHeading(bool heading) { view_->horizontalHeader()->setVisible(heading); }

void ResultListbox::setHeadings(const QStringList &headings) { model_.setHeadings(headings); }

// ---- rows -----------------------------------------------------------------------------------------

int ResultListbox::AddRow(const QStringList &cells) { return model_.AppendTextRow(cells); }

void ResultListbox::AppendRows(std::vector<GridRow> &rows) { model_.AppendRows(rows); }

void ResultListbox::DeleteAllRows()
{
    model_.Clear();
    forgetSortOrder();
    contentsReset();
}

bool ResultListbox::HasEditCell() const
{
    return editrow >= 0 && editrow < ListCount() && editcolumn >= 0 && editcolumn < ColumnCount();
}

std::optional<QByteArray> ResultListbox::BlobBytes(int row, int column) const
{
    return CellSummary::shownBlob(Cell(row, column), CellBytes(row, column));
}

QString ResultListbox::FullCell(int row, int column) const
{
    const QString shown = Cell(row, column);
    const QByteArray bytes = CellBytes(row, column);
    return CellSummary::fullText(shown, bytes, bytes != shown.toUtf8());
}

void ResultListbox::contentsReset()
{
    editrow = -1;
    editcolumn = -1;
}

void ResultListbox::setGridLinesHorizontal(bool shown)
{
    gridLinesHorizontal_ = shown;
    view_->viewport()->update();
}

void ResultListbox::setGridLinesVertical(bool shown)
{
    gridLinesVertical_ = shown;
    view_->viewport()->update();
}

void ResultListbox::setRowHeight(int height)
{
    rowHeight_ = height;
    static_cast<ResultView *>(view_)->fitRowHeight();
}

// ---- rows' place ----------------------------------------------------------------------------------

QRect ResultListbox::RowRect(int row) const
{
    if (row < 0 || row >= ListCount())
        throw platform::OutOfBoundsException();
    const QRect first = view_->visualRect(model_.index(row, 0));
    const QRect last = view_->visualRect(model_.index(row, ColumnCount() - 1));
    return first.united(last);
}

// ---- sorting ----------------------------------------------------------------------------------------

void ResultListbox::forgetSortOrder()
{
    ++sortGeneration_; // a sort still running is for rows that are gone
    sorting_ = false;
    sortColumn_ = -1;
    view_->horizontalHeader()->setSortIndicatorShown(false);
}

void ResultListbox::SortByHeading(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    sortColumn_ = column;
    GridSort::Request request;
    request.column = column;
    request.numeric = NumericColumn && NumericColumn(*this, column);
    request.descending = !sortAscending_;
    // A BLOB or a long text shows a summary: it sorts by the bytes kept beside it.
    request.keptBytesFrom = model_.Columns();
    const uint64_t generation = ++sortGeneration_;
    if (ListCount() < kBackgroundSortRows) {
        model_.PutRowsInOrder(GridSort::rowOrder(model_.Cells(), request, CellCodec()));
        sortEnded();
        return;
    }
    sorting_ = true;
    const uint64_t version = model_.Version();
    GridSort::inBackground(model_.Cells(), request, CellCodec(), this, 0, {},
                           [this, generation, version](GridSort::SortedRows &sorted) {
                               if (generation != sortGeneration_)
                                   return; // a later sort is under way and ends the wait
                               // Rows that changed meanwhile (more arrived, a new result) stay.
                               sorting_ = false;
                               if (sorted.version == version && version == model_.Version()) {
                                   model_.TakeSortedRows(sorted.rows, sorted.order);
                                   sortEnded();
                               }
                           });
}

void ResultListbox::sortEnded()
{
    sorting_ = false;
    platform::showSortArrow(*view_->horizontalHeader(), sortColumn_, sortAscending_);
}

// ---- events -----------------------------------------------------------------------------------------

bool ResultListbox::mousePress(QMouseEvent *event)
{
    platform::noteMousePress(event->button());
    const QPoint at = event->position().toPoint();
    const QModelIndex index = view_->indexAt(at);
    if (!index.isValid() || !CellClick)
        return false;
    const QRect cell = view_->visualRect(index);
    return CellClick(*this, index.row(), index.column(), at.x() - cell.left(), at.y() - cell.top());
}

bool ResultListbox::eventFilter(QObject *watched, QEvent *event)
{
    // A list without a selected row starts at its first row on Up or Down, whatever reloaded it:
    // the view keeps a current row of its own (set when the focus comes) that no selection shows,
    // and would go on from there.
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool upOrDown = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up;
        if (upOrDown && !(key->modifiers() & ~Qt::KeypadModifier) && SelCount() == 0 && ListCount() > 0) {
            setListIndex(0);
            return true;
        }
    }
    if (watched == view_->viewport()) {
        switch (event->type()) {
        case QEvent::Resize: applyColumnWidths(); break;
        case QEvent::MouseButtonPress:
            if (mousePress(static_cast<QMouseEvent *>(event)))
                return true;
            break;
        case QEvent::MouseButtonDblClick:
            // The second press of a double click is a press as well.
            if (mousePress(static_cast<QMouseEvent *>(event)))
                return true;
            QTimer::singleShot(0, this, [this] {
                if (DoubleClick && HasEditCell())
                    DoubleClick(*this);
            });
            break;
        default: break;
        }
    }
    return Control::eventFilter(watched, event);
}

void ResultListbox::resizeEvent(QResizeEvent *event)
{
    Control::resizeEvent(event);
    applyColumnWidths();
}
