// Handlers of the Views page's controls: the view SQL editor and its text size, the splitter,
// the result list's painting, sums and cell viewer, and its footer buttons.
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "core/RichTextModule.h"
#include "editors/tableviewereditor1.h"
#include "grid/ColumnSums.h"
#include "grid/GridGlyphs.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/MouseCursor.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TextArea.h"
#include "resources/Pictures.h"
#include "views/ViewValueFormat.h"
#include "views/ViewsPage.h"

#include <QtCore/QString>

namespace {
// The stripe of the even rows, as every list of the main window draws it.
const QColor kGreenBar(0xED, 0xF3, 0xFE);
const QColor kSelectedActive = GridGlyphs::selectionColour;
const QColor kSelectedInactive(161, 176, 215);

// As the content grid's: dark text while the window is in the background.
QColor textColour(const ResultListbox &list, int row, bool inactive)
{
    return GridGlyphs::cellTextColour(row < list.ListCount() && list.Selected(row), false, false, inactive);
}
} // namespace

void ViewsPage::Canvas60_Action(FooterBarCanvas &)
{
    window.EditField5().setTextSize(window.EditField5().TextSize() - 1);
}

void ViewsPage::Canvas61_Action(FooterBarCanvas &)
{
    window.EditField5().setTextSize(window.EditField5().TextSize() + 1);
}

// Lays out the editor, the bar and the result list around the bar's top as it now stands.
void ViewsPage::Canvas62_MovedSplitter(FooterBarCanvas &sender, int64_t)
{
    const int top = sender.Top();
    window.EditField5().setHeight(top - 63);
    ResultListbox &list = ListBox6();
    list.setTop(top + sender.Height());
    list.setHeight(StaticText6().Top() - list.Top() - 19);
    Canvas21().setTop(top);
    Canvas60().setTop(top);
    Canvas61().setTop(top);
}

void ViewsPage::Canvas635_Action(FooterBarCanvas &) { setl6colstonaturalwidths(); }

// "Sum Rows": a totals row whose "*" cells sum their column when clicked.
void ViewsPage::Canvas634_Action(FooterBarCanvas &)
{
    ResultListbox &list = ListBox6();
    if (list.ListCount() == 0)
        return;
    QStringList cells{QStringLiteral("Total")};
    for (int column = 1; column < list.ColumnCount(); ++column)
        cells << QStringLiteral("*");
    list.setListIndex(list.AddRow(cells));
}

bool ViewsPage::ListBox6_CellClick(ResultListbox &sender, int row, int column, int, int)
{
    if (row + 1 == sender.ListCount() && sender.Cell(row, column) == QLatin1String("*")) {
        // The stored values, as SQLite's sum() and total() add them, as on every page.
        ColumnSums::Total total;
        for (int above = 0; above < row; ++above)
            total.add(sender.Rows().Row(above), column);
        sender.setCell(row, column, total.text());
    }
    sender.editrow = row;
    sender.editcolumn = column;
    return false;
}

void ViewsPage::ListBox6_DoubleClick(ResultListbox &sender)
{
    if (!sender.HasEditCell())
        return;
    Module1::pwindow = &window;
    window.editlistbox = nullptr;
    window.editlistboxRB = &sender;
    tableviewereditor1::Shared().ShowWithin(&window);
}

// Drawn from the right as the same column is on every page (platform::FieldTypes::alignsRight).
bool ViewsPage::alignsRight(int column) const
{
    if (!VIEWfieldschema || column < 0 || column + 1 > VIEWfieldschema->idxfield.Ubound())
        return false;
    const auto &field = VIEWfieldschema->idxfield[column + 1];
    return field && field->alignment == 3;
}

bool ViewsPage::isNumericColumn(int column) const
{
    if (!VIEWfieldschema || column < 0 || column + 1 > VIEWfieldschema->idxfield.Ubound())
        return false;
    const auto &field = VIEWfieldschema->idxfield[column + 1];
    return field && field->isnumeric;
}

bool ViewsPage::ListBox6_CellBackgroundPaint(ResultListbox &sender, platform::Graphics &g, int row, int column)
{
    if (row > sender.ListCount() - 1)
        return false;
    const bool selected = sender.Selected(row);
    if (selected || row % 2 == 0) {
        g.ForeColor = selected ? (window.iaminactive ? kSelectedInactive : kSelectedActive) : kGreenBar;
        g.FillRect(1, 0, g.Width() - 2, g.Height());
    }
    if (ListBox6().CellIsNull(row, column)) {
        const platform::PicturePtr marker = nulpic();
        if (marker)
            g.DrawPicture(marker, 4, g.Height() / 2 - marker->Height() / 2 + 1);
    }
    return true;
}

bool ViewsPage::ListBox6_CellTextPaint(ResultListbox &sender, platform::Graphics &g, int row, int column, int, int)
{
    g.ForeColor = textColour(sender, row, window.iaminactive);
    // The Total row's label reads from its start in a narrow number column, not as "…l".
    const bool totalLabel = column == 0 && row == sender.ListCount() - 1 && sender.Cell(row, 0) == u"Total";
    if (row < sender.ListCount() && !ListBox6().CellIsNull(row, column))
        GridGlyphs::drawListCellText(g, sender.Cell(row, column), alignsRight(column) && !totalLabel, 11);
    return true;
}

void ViewsPage::EditField5_GotFocus(platform::TextArea &sender) { window.isfocus = &sender; }

void ViewsPage::EditField5_TextChange(platform::TextArea &sender)
{
    if (!sender.Text().isEmpty())
        RichTextModule::stylizetext(sender);
}

void ViewsPage::EditField5_Open(platform::TextArea &) {}

void ViewsPage::EditField5_MouseEnter(platform::TextArea &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::IBeam());
}

void ViewsPage::EditField5_MouseExit(platform::TextArea &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::Arrow());
}
