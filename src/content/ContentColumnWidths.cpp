// Fitting the content grid's column widths to the texts it holds: each measured column
// becomes as wide as its widest text, heading or cell, plus a margin, and never wider than the
// grid. Blob columns keep their widths, since their texts say nothing about a useful width.
#include "content/ContentPage.h"
#include "mainwindow/MainWindowBase.h"

#include "contentrows/ContentQuery.h"
#include "core/FieldSchemaClass.h"
#include "grid/GridTextFit.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Control.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

#include <QtGui/QFontMetricsF>

namespace {

int64_t textWidth(const QFontMetricsF &metrics, const QString &text)
{
    return int64_t(metrics.horizontalAdvance(text));
}

void tightenColumn(listboxcanvasClass &grid, int64_t c, const QFontMetricsF &metrics)
{
    ColumnClass &column = platform::deref(grid.column[c]);
    // A blob's text says nothing about a useful width; a long text is measured too, as the
    // width is held within the grid's.
    if (column.type.contains(QLatin1String("blob"), Qt::CaseInsensitive))
        return;
    // A column never grows wider than the grid: the other columns stay within reach. Only the
    // part of a text that could show in that room is measured, so a whole document costs no
    // more than a line.
    const int64_t room = std::max<int64_t>(grid.Width(), 40);
    const int64_t headingWidth = textWidth(metrics, platform::deref(grid.myfieldschema->idxfield[c + 1]).name);
    int64_t widest = headingWidth;
    for (int64_t row = 0; row < grid.listcount(); ++row)
        widest = std::max(widest, textWidth(metrics, GridTextFit::showablePrefix(grid.cell(row, c), room)));
    const int64_t width = std::min(ContentQuery::tightenedWidth(headingWidth, widest), room);
    column.widthactual = width;
    platform::deref(grid.myfieldschema->idxfield[c + 1]).width = width;
}

// The largest result whose columns are fitted after a load, as the preference's text says.
constexpr int64_t fittedRowsAtMost = 5000;

} // namespace

void ContentPage::fitColumnsAfterLoad()
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (!Prefsmodule::automanageColumnWidths || grid.listcount() > fittedRowsAtMost)
        return;
    // Only a grid whose columns all have their descriptors is measured: a load whose model
    // was replaced meanwhile leaves its grid to the next load.
    if (!grid.myfieldschema || grid.column.Count() < grid.columncount ||
        grid.myfieldschema->idxfield.Ubound() < grid.columncount)
        return;
    tightencontentlistboxcolumns();
    grid.Refresh();
}

void ContentPage::tightencontentlistboxcolumns()
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (!grid.Visible() || window.windowclosing)
        return;
    auto *wheel = window.FindControl(QStringLiteral("ProgressWheel1"));
    try {
        if (grid.columncount > 0 && grid.listcount() > 0) {
            if (wheel) {
                wheel->setVisible(true);
                wheel->Refresh();
            }
            if (!grid.myfieldschema)
                throw platform::NilObjectException();
            const QFontMetricsF metrics(platform::runtimeFont(QStringLiteral("System"), double(grid.textsize)));
            for (int64_t c = 0; c < grid.columncount; ++c)
                tightenColumn(grid, c, metrics);
        }
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("tightencolumns Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("tightencolumns Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("tightencolumns Type Mismatch"));
    } catch (const platform::IllegalCastException &) {
        platform::ui().MsgBox(QStringLiteral("tightencolumns Illegal Cast"));
    }
    // Hidden again also after a fault, so the page never stays busy-looking.
    if (wheel) {
        wheel->setVisible(false);
        wheel->Refresh();
    }
}
