// Handlers of the content tools: the column sums, the copy button and its flash, and the
// displayed text encoding (the footer popup and the unseen window-level popup).
#include "mainwindow/MainWindowBase.h"

#include "grid/GridBlockText.h"
#include "grid/GridCellArray.h"
#include "content/ColumnSumRun.h"
#include "content/ContentPage.h"
#include "core/EncodingNames.h"
#include "controls/FooterBarCanvas.h"
#include "core/Module1.h"
#include "dialogs/GeneralApprovalModal.h"
#include "grid/ColumnClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "contentrows/UntypedColumnAlignment.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/system/Timer.h"
#include "platform/ui/UI.h"

#include <QtCore/QTimer>

namespace {

const QColor kFlashColor(0xBD, 0xD7, 0xEF);
const QColor kRestColor(0xDE, 0xDE, 0xDE);
// How long the strip behind the query label shows the flash colour after a copy.
constexpr int kFlashMilliseconds = 300;

bool equalsIgnoringCase(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A column without a declared type holds numbers when its first value is one: the rule by
// which its alignment and the other pages' lists take such a column as numeric.
bool firstValueIsNumber(const listboxcanvasClass &grid, int64_t c)
{
    const GridRow::Type type = UntypedColumnAlignment::firstValueType(grid.cells, c);
    return type == GridRow::Type::Integer || type == GridRow::Type::Real;
}

// A column that gets a sum: numeric, not the first one (it carries "Total"), not "serial".
bool isSummed(const listboxcanvasClass &grid, int64_t c)
{
    if (c < 1 || c >= grid.columncount || c > grid.column.Ubound() || !grid.column[c])
        return false;
    const ColumnClass &column = *grid.column[c];
    const bool numeric = column.isnumeric || (column.type.trimmed().isEmpty() && firstValueIsNumber(grid, c));
    const QString heading = c <= grid.heading.Ubound() ? grid.heading[c] : QString();
    return numeric && !equalsIgnoringCase(heading, "serial");
}

std::vector<int64_t> summedColumns(const listboxcanvasClass &grid)
{
    std::vector<int64_t> columns;
    for (int64_t c = 1; c < grid.columncount; ++c)
        if (isSummed(grid, c))
            columns.push_back(c);
    return columns;
}

// Shows the grid's end and makes the Total row the only selected row.
void showTotalRow(MainWindowBase &window, listboxcanvasClass &grid)
{
    const int64_t rows = grid.listcount();
    if (grid.defaultrowheight > 0) {
        const double visible = double(grid.Height() - 16) / double(grid.defaultrowheight);
        if (double(rows) > visible)
            grid.setscrollposition(int64_t(double(rows) - visible + 1));
    }
    grid.selectedrows = platform::Array<int64_t>{0};
    grid.listindex(rows - 1);
    grid.DeselectAll();
    grid.selected[rows - 1] = 1;
    VaziScrollbarClass &bar = window.ScrollBar1();
    bar.setValue(bar.Maximum());
    grid.Refresh();
}

} // namespace

// The sums are taken in slices (ColumnSumRun); the blank and Total rows come when they are done.
void ContentPage::Canvas7_Action(FooterBarCanvas &)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t rows = grid.listcount();
    if (rows == 0 || ColumnSumRun::runningIn(window))
        return;
    if (equalsIgnoringCase(grid.cell(rows - 1, 0), "Total")) {
        showTotalRow(window, grid);
        return;
    }
    std::vector<int64_t> columns = summedColumns(grid);
    auto *run = new ColumnSumRun(window, columns, [this, columns](const std::vector<QString> &totals) {
        listboxcanvasClass &grid = window.Contentlistbox();
        grid.addrow(QString());
        grid.addrow(QStringLiteral("Total"));
        for (size_t i = 0; i < columns.size(); ++i)
            grid.setcell(grid.listcount() - 1, columns[i], totals[i]);
        showTotalRow(window, grid);
    });
    run->start();
}

void ContentPage::Canvas10_Action(FooterBarCanvas &)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (!grid.justdragged) {
        platform::ui().SetClipboardText(window.qstringstatic().Text());
        window.Timer2().setMode(platform::Timer::ModeSingle);
        return;
    }
    if (grid.editrow == -1 || grid.draggedtorow == -1)
        return;
    // Corners outside the grid (a drag past its end, a grid refilled since) are clipped to
    // it; a block with nothing left in it copies nothing.
    const GridBlockText::Block block = GridBlockText::blockOf(
        grid.editrow, grid.editcolumn, grid.draggedtorow, grid.draggedtocolumn, grid.listcount() - 1, grid.columncount);
    if (block.bottom < block.top || block.right < block.left)
        return;
    Module1::pwindow = &window;
    {
        GeneralApprovalModal question;
        question.StaticText1().setText(QStringLiteral("Would you like to grab the headers?"));
        question.PushButton1().setCaption(QStringLiteral("GRAB"));
        question.PushButton2().setCaption(QStringLiteral("No"));
        question.ShowModal();
    }
    std::function<QString(int64_t)> heading;
    if (Module1::modalresponse) {
        Module1::modalresponse = false;
        heading = [&grid](int64_t col) { return col <= grid.heading.Ubound() ? grid.heading[col] : QString(); };
    }
    platform::ui().SetClipboardText(GridBlockText::text(
        block,
        [&grid](int64_t row, int64_t col) {
            return GridBlockText::field(grid.valuetext(row, col), grid.cellisnull(row, col));
        },
        heading));
}

void ContentPage::Timer2_Action(platform::Timer &sender)
{
    // The pause is a timer rather than a sleep, so the window keeps painting and answering.
    platform::Rectangle &strip = Rectangle2();
    strip.FillColor = kFlashColor;
    strip.Refresh();
    sender.setMode(platform::Timer::ModeOff);
    QTimer::singleShot(kFlashMilliseconds, &strip, [&strip] {
        strip.FillColor = kRestColor;
        strip.Refresh();
    });
}

// ---- displayed text encoding ---------------------------------------------------------------

void ContentPage::redeclarecontentencoding(const QString &name)
{
    const platform::TextEncoding encoding = EncodingNames::encodingNamed(name);
    if (!encoding.IsValid())
        return;
    platform::Control *wheel = window.FindControl(QStringLiteral("ProgressWheel1"));
    if (wheel) {
        wheel->setVisible(true);
        wheel->repaint();
    }
    // The grid keeps each value's bytes; relabelling changes only how they are read, so a
    // wrong choice is undone by choosing the right one.
    listboxcanvasClass &grid = window.Contentlistbox();
    grid.setdisplayencoding(encoding);
    grid.Refresh();
    if (wheel) {
        wheel->setVisible(false);
        wheel->repaint();
    }
}

void ContentPage::Canvas5311_Open(FooterBarCanvas &sender)
{
    if (!sender.popupitems.isEmpty())
        sender.popuplist = sender.popupitems.split(QLatin1Char(','));
}

void ContentPage::Canvas53111_Open(FooterBarCanvas &sender) { Canvas5311_Open(sender); }

void ContentPage::Canvas53111_Action(FooterBarCanvas &sender)
{
    // The filler offers no items, so a click on it chooses nothing.
    if (sender.popuplist.isEmpty())
        return;
}

void ContentPage::Canvas5311_ReceivedPopupSelection(FooterBarCanvas &sender, const QString &item)
{
    int64_t index = -1;
    for (int64_t i = 0; i < sender.listcount(); ++i)
        if (sender.popuplist[i].compare(item, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    if (index < 0)
        return;
    sender.listindex(index);
    sender.text = item;
    if (window.windowopen)
        redeclarecontentencoding(item);
    sender.Refresh();
}

void ContentPage::PopupMenu7_Change(platform::PopupMenu &sender)
{
    if (!window.windowopen)
        return;
    redeclarecontentencoding(sender.Text());
}
