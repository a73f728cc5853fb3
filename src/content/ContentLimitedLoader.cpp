// The synchronous limited loader: reads the chosen table's rows straight into the content
// grid on the UI thread, limited by the "Starting at:" and "Limit returned rows:" fields.
//
// The statement selects each row's identity first, as the background load does, so every
// grid column takes the value of its own table column (the row-id column included) and the
// grid's row-id cell lets the writers find the stored row. NULL stays NULL in every column.
#include "content/ContentPage.h"
#include "mainwindow/MainWindowBase.h"

#include "contentrows/ContentLoadState.h"
#include "contentrows/ContentQuery.h"
#include "core/EncodingNames.h"
#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextField.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace {

template <class T> T *controlNamed(const MainWindowBase &window, const char *name)
{
    return dynamic_cast<T *>(window.FindControl(QString::fromLatin1(name)));
}

QString textOf(const MainWindowBase &window, const char *name)
{
    if (auto *field = controlNamed<platform::TextField>(window, name))
        return field->Text();
    if (auto *popup = controlNamed<platform::PopupMenu>(window, name))
        return popup->Text();
    return {};
}

void showStatus(MainWindowBase &window, const QString &text)
{
    if (auto *status = controlNamed<FooterBarCanvas>(window, "Canvas531")) {
        status->text = text;
        status->Refresh();
    }
}

// The result field (from 1) of each grid column: the statement returns the identity and then
// the table's columns in the order the model was built, whatever order the grid shows.
std::vector<int64_t> resultFieldsOfColumns(MainWindowBase &window, const listboxcanvasClass &grid)
{
    std::vector<int64_t> fields;
    const auto &built = ContentPage::of(window).newtableloadedfields;
    for (int64_t c = 0; c < grid.columncount; ++c) {
        const auto entry = grid.myfieldschema && c + 1 <= grid.myfieldschema->idxfield.Ubound()
                               ? grid.myfieldschema->idxfield[c + 1]
                               : nullptr;
        const auto found = std::find(built.begin(), built.end(), entry);
        const int64_t position = found == built.end() ? c : int64_t(found - built.begin());
        fields.push_back(ContentLoadState::of(window).weneedtherowid ? position + 1 : position + 2);
    }
    return fields;
}

void fillRow(listboxcanvasClass &grid, const platform::RecordSet &rs, const std::vector<int64_t> &fields)
{
    grid.addrow(QString());
    const int64_t row = grid.lastindex;
    for (int64_t c = 0; c < grid.columncount; ++c) {
        if (fields[size_t(c)] > rs.FieldCount())
            continue;
        const platform::DatabaseField value = rs.IdxField(fields[size_t(c)]);
        // Each value keeps its storage class: a number is held as itself and shows its one text.
        const platform::DatabaseValue &stored = value.Value();
        if (value.IsNull())
            grid.setcellnull(row, c);
        else if (stored.type == platform::ValueType::Integer)
            grid.setcellvalue(row, c, GridCell::Integer(stored.integer));
        else if (stored.type == platform::ValueType::Real)
            grid.setcellvalue(row, c, GridCell::Real(stored.real));
        else if (stored.type == platform::ValueType::Blob)
            grid.setcellvalue(row, c, GridCell::Blob(value.NativeValue()));
        else
            grid.setcellvalue(row, c, GridCell{value.NativeValue(), false});
    }
    // The row-id cell, one slot past the shown columns.
    const platform::DatabaseField identity = rs.IdxField(1);
    grid.setcellvalue(row, grid.columncount, GridCell{identity.NativeValue(), identity.IsNull()});
}

} // namespace

void ContentPage::loadlimitedrecordset(const QString &condition, const QString &order, bool)
{
    auto *wheel = controlNamed<platform::Control>(window, "ProgressWheel1");
    if (wheel)
        wheel->setVisible(true);
    listboxcanvasClass &grid = window.Contentlistbox();
    grid.deleteallrows();
    const QString limit = ContentQuery::limitedLoaderClause(textOf(window, "EditField4"), textOf(window, "EditField3"));
    const ContentLoadState &load = ContentLoadState::of(window);
    const QString identity = load.contentrowidselect.isEmpty() ? QStringLiteral("rowid") : load.contentrowidselect;
    const QString statement = ContentQuery::contentStatement(
        identity, ContentQuery::tableName(textOf(window, "PopupMenu1")), condition, order, limit);
    if (auto *label = controlNamed<platform::Label>(window, "qstringstatic"))
        label->setText(statement);
    showStatus(window, QStringLiteral("..."));
    const platform::RecordSetRef rs = window.mySuperDb ? window.mySuperDb->SQLSelect(statement) : nullptr;
    if (rs && (rs->BOF() || rs->EOF_()))
        showStatus(window, QStringLiteral("0 Records"));
    if (rs && !rs->BOF() && !rs->EOF_()) {
        // Text cells keep their bytes; the grid reads them in the chosen encoding.
        const platform::TextEncoding encoding = grid.limitingfields
                                                    ? platform::Encodings::UTF8()
                                                    : EncodingNames::encodingNamed(textOf(window, "PopupMenu7"));
        if (encoding.IsValid())
            grid.setdisplayencoding(encoding);
        const std::vector<int64_t> fields = resultFieldsOfColumns(window, grid);
        for (; !rs->EOF_(); rs->MoveNext())
            fillRow(grid, *rs, fields);
        grid.selected.Redim(grid.listcount());
        for (int64_t r = 0; r <= grid.selected.Ubound(); ++r)
            grid.selected[r] = 0;
        showStatus(window,
                   platform::Format(double(grid.listcount()), QStringLiteral("##,##0")) + QStringLiteral(" Records"));
        grid.lastloadlimited = true;
        grid.Refresh();
    }
    if (wheel)
        wheel->setVisible(false);
}
