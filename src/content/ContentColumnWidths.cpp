// Fitting the content grid's column widths to the texts it holds: each measured column
// becomes as wide as its widest text, heading or cell, plus a margin. Large text and blob
// columns keep their widths, since their texts say nothing about a useful width.
#include "content/ContentPage.h"
#include "mainwindow/MainWindowBase.h"

#include "content/ColumnTypes.h"
#include "tasks/ContentQuery.h"
#include "core/FieldSchemaClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/Control.h"
#include "platform/RuntimeExceptions.h"
#include "platform/UI.h"

#include <QtGui/QFontMetricsF>

namespace {

int64_t textWidth(const QFontMetricsF &metrics, const QString &text)
{
    return int64_t(metrics.horizontalAdvance(text));
}

void tightenColumn(listboxcanvasClass &grid, int64_t c, const QFontMetricsF &metrics)
{
    ColumnClass &column = platform::deref(grid.column[c]);
    if (!ColumnTypes::isMeasuredForWidth(column.type, column.length))
        return;
    const int64_t headingWidth = textWidth(metrics, platform::deref(grid.myfieldschema->idxfield[c + 1]).name);
    int64_t widest = headingWidth;
    for (int64_t row = 0; row < grid.listcount(); ++row)
        widest = std::max(widest, textWidth(metrics, grid.cell(row, c)));
    column.widthactual = ContentQuery::tightenedWidth(headingWidth, widest);
}

} // namespace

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
