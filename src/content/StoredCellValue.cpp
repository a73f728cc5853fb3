// The value behind a content grid cell that the grid shows in another form: a TIME column shows
// the time of day of a stored date and time, a number column rewrites the stored text of a
// number (or shows 0 for a text). An in-place edit starts from the stored value, read from the
// table by the row's identity, so that the shown form is never written back.
#include "content/ContentPage.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "core/mysqlFieldClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/SqlText.h"
#include "sqltext/RecordEditSql.h"
#include "tasks/ContentLoadState.h"
#include "tasks/ContentQuery.h"

namespace {

// Booleans show a word for their number, which writes back as that number: no other form.
bool showsAnotherForm(const listboxcanvasClass &grid, int64_t col)
{
    if (!grid.myfieldschema || col + 1 > grid.myfieldschema->idxfield.Ubound() ||
        !grid.myfieldschema->idxfield[col + 1])
        return false;
    const mysqlFieldClass &field = *grid.myfieldschema->idxfield[col + 1];
    return field.isnumeric || field.type.compare(QLatin1String("TIME"), Qt::CaseInsensitive) == 0;
}

// A cell typed over in the row being edited holds what the user typed, which the file does
// not hold yet: that is the value to edit on.
bool typedAndPending(const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    if (!grid.recordwasedited || row != grid.editrow)
        return false;
    for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i)
        if (grid.dirtycols[i] == col)
            return true;
    return false;
}

} // namespace

std::optional<GridCell> ContentPage::storedValue(const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    if (&grid != &window.Contentlistbox() || !window.mySuperDb || col < 1 || col >= grid.columncount || row < 0 ||
        row >= grid.listcount() || grid.cellisnull(row, col) || !showsAnotherForm(grid, col) ||
        typedAndPending(grid, row, col))
        return std::nullopt;
    const QString identity = ContentLoadState::of(window).contentrowidentity;
    const auto id = RecordEditSql::identityValue(identity, grid.cell(row, grid.columncount));
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    if (!id || !chooser)
        return std::nullopt;
    const BoundStatement where = RecordEditSql::whereIdentity(identity, *id);
    const platform::RecordSetRef rs =
        window.mySuperDb->SQLSelect(QStringLiteral("SELECT ") + platform::quoteIdentifier(grid.heading[col]) +
                                        QStringLiteral(" FROM ") + ContentQuery::tableName(chooser->Text()) + where.sql,
                                    where.values);
    if (!rs || rs->RecordCount() == 0)
        return std::nullopt;
    rs->MoveFirst();
    const platform::DatabaseField stored = rs->IdxField(1);
    if (stored.IsNull())
        return std::nullopt;
    // A number is edited as its full digits, a text in the display encoding like anything typed.
    const platform::ValueType type = stored.Value().type;
    const bool number = type == platform::ValueType::Integer || type == platform::ValueType::Real;
    GridCell value = number ? grid.codec().cellOf(QString::fromLatin1(stored.NativeValue()))
                            : GridCell{stored.NativeValue(), false};
    value.blob = type == platform::ValueType::Blob;
    if (number ? grid.codec().text(value) == grid.cell(row, col) : value == grid.cellvalue(row, col))
        return std::nullopt;
    return value;
}
