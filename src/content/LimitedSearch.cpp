// The synchronous search: fills the content grid from the chosen table, filtered and ordered
// by two SQL fragments, on the UI thread and without the content task. Its columns come from
// the table's field schema (every column a text column of one common width); a NULL value
// shows as the empty text.
#include "mainwindow/MainWindowBase.h"

#include "content/ContentPage.h"
#include "contentrows/ContentQuery.h"
#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/Text.h"

namespace {

// Every column the same width: 125 pixels when that fills the grid (less its scroll bar),
// otherwise the grid's width shared out in whole pixels.
int64_t searchColumnWidth(int64_t columns, int64_t gridWidth)
{
    return columns * 125 >= gridWidth - 16 ? 125 : (gridWidth - 16) / columns;
}

QStringList fieldNames(platform::RecordSet &schema)
{
    QStringList names;
    for (schema.MoveFirst(); !schema.EOF_(); schema.MoveNext())
        names << schema.IdxField(1).StringValue();
    return names;
}

void setColumns(listboxcanvasClass &grid, const QStringList &names)
{
    grid.myfieldschema = std::make_shared<FieldSchemaClass>();
    grid.column.Clear();
    grid.heading = platform::Array<QString>();
    const int64_t width = searchColumnWidth(names.size(), grid.Width());
    QStringList widths;
    for (const QString &name : names) {
        auto field = std::make_shared<mysqlFieldClass>();
        field->name = name;
        field->width = width;
        grid.myfieldschema->idxfield.Append(field);
        auto column = std::make_shared<ColumnClass>();
        column->widthactual = width;
        grid.column.Append(column);
        grid.heading.Append(name);
        widths << QString::number(width);
    }
    grid.myfieldschema->fieldcount = grid.myfieldschema->idxfield.Ubound();
    grid.columncount = names.size();
    for (int64_t k = 0; k < grid.columncount; ++k)
        grid.columntype[k] = 1;
    grid.columnwidths = widths.join(QLatin1Char(','));
}

QString fieldText(const platform::DatabaseField &field) { return field.IsNull() ? QString() : field.StringValue(); }

int64_t addRows(listboxcanvasClass &grid, platform::RecordSet &rows)
{
    int64_t count = 0;
    for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext(), ++count) {
        grid.addrow(fieldText(rows.IdxField(1)));
        for (int64_t k = 2; k <= grid.columncount && k <= rows.FieldCount(); ++k)
            grid.setcell(grid.lastindex, k - 1, fieldText(rows.IdxField(k)));
    }
    return count;
}

} // namespace

void ContentPage::runlimitedsearch(const QString &condition, const QString &order)
{
    platform::Control &wheel = window.ControlAs<platform::Control>(QStringLiteral("ProgressWheel1"));
    wheel.setVisible(true);
    wheel.Refresh();
    const QString table = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text();
    const platform::RecordSetRef schema = window.mySuperDb->fieldschema(table);
    if (schema && schema->RecordCount() > 0) {
        listboxcanvasClass &grid = window.Contentlistbox();
        grid.deleteallrows();
        setColumns(grid, fieldNames(*schema));
        const platform::RecordSetRef rows = window.mySuperDb->SQLSelect(
            QStringLiteral("Select * from ") + ContentQuery::tableName(table) + condition + order);
        if (rows && rows->RecordCount() > 0) {
            const int64_t count = addRows(grid, *rows);
            auto &status = window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas531"));
            status.text = platform::Format(double(count), QStringLiteral("##,##0")) + QStringLiteral(" Records");
            status.Refresh();
        }
        grid.Refresh();
    }
    wheel.setVisible(false);
    wheel.Refresh();
}
