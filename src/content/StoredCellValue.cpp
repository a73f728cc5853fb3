// The value behind a content grid cell that the grid shows in another form: a TIME column shows
// the time of day of a stored date and time, a number column rewrites the stored text of a
// number (or shows 0 for a text). An in-place edit starts from the stored value, read from the
// table by the row's identity, so that the shown form is never written back.
#include "content/ContentPage.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "core/mysqlFieldClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/SqlText.h"
#include "sqltext/RecordEditSql.h"
#include "contentrows/ContentLoadState.h"
#include "contentrows/ContentQuery.h"
#include "facadework/FacadeStep.h"

#include <memory>
#include <utility>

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

namespace {

// The stored value the read found, as the edit starts from it; nothing when it shows as is.
std::optional<GridCell> editedForm(const listboxcanvasClass &grid, int64_t row, int64_t col,
                                   const platform::RecordSetRef &rs)
{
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

// Whether the grid's edit is still on (row, col), nothing typed into its field yet. The field
// may have lost the focus to the wait window meanwhile, and with it its place on screen.
bool stillEditing(const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    const listboxcanvaseditcell *field = grid.activecell.get();
    return field && field->parentrow == row && field->parentcolumn == col && !field->typedinto && grid.editrow == row &&
           grid.editcolumn == col;
}

} // namespace

// On a local file the value is read at once. On a server it is read on a task (FacadeStep, the
// window's keys held meanwhile): the edit opens on the shown form, and once the value has come
// it opens again on the stored one, before any key typed meanwhile reaches it.
std::optional<GridCell> ContentPage::storedValue(const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    if (&grid != &window.Contentlistbox() || !window.mySuperDb || col < 1 || col >= grid.columncount || row < 0 ||
        row >= grid.listcount() || grid.cellisnull(row, col) || !showsAnotherForm(grid, col) ||
        typedAndPending(grid, row, col))
        return std::nullopt;
    const QString identity = ContentLoadState::of(window).contentrowidentity;
    const QString idText = grid.cell(row, grid.columncount);
    if (storedread && storedread->row == row && storedread->col == col && storedread->idText == idText)
        return std::exchange(storedread, std::nullopt)->value;
    storedread.reset();
    const auto id = RecordEditSql::identityValue(identity, idText);
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    if (!id || !chooser)
        return std::nullopt;
    const BoundStatement where = RecordEditSql::whereIdentity(identity, *id);
    const BoundStatement read{QStringLiteral("SELECT ") + platform::quoteIdentifier(grid.heading[col]) +
                                  QStringLiteral(" FROM ") + ContentQuery::tableName(chooser->Text()) + where.sql,
                              where.values};
    struct Read {
        bool inFrame = true;
        platform::RecordSetRef rs;
        std::optional<GridCell> value;
    };
    auto found = std::make_shared<Read>();
    FacadeStep::run(
        window, [found, read](SuperDatabaseClass &db) { found->rs = db.SQLSelect(read.sql, read.values); },
        [this, found, row, col, idText](MainWindowBase &, const QString &) {
            listboxcanvasClass &shown = window.Contentlistbox();
            if (row >= shown.listcount() || col >= shown.columncount)
                return;
            found->value = editedForm(shown, row, col, found->rs);
            if (found->inFrame || !found->value || !stillEditing(shown, row, col))
                return;
            storedread = StoredRead{row, col, idText, found->value};
            shown.editcell(row, col);
        });
    found->inFrame = false;
    return found->value;
}
