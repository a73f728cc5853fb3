#include "views/SHOWVIEWCOMPLETIONTIMER.h"

#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "core/FieldSchemaClass.h"
#include "grid/CellSummary.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/system/Clock.h"
#include "platform/sqlite/FieldTypes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressWheel.h"
#include "prefs/Prefsmodule.h"
#include "views/ViewValueFormat.h"
#include "views/ViewsPage.h"

namespace {
// The text a value shows in list column `column`, described by `field`.
QString displayText(const platform::DatabaseField &value, const mysqlFieldClass &field,
                    const platform::TextEncoding &encoding)
{
    if (value.IsNull())
        return QStringLiteral("null");
    const platform::ValueType type = value.Value().type;
    if (type == platform::ValueType::Blob)
        return CellSummary::blobText(value.Value().bytes);
    const bool hasBytes = type == platform::ValueType::Text || type == platform::ValueType::Blob;
    // The bytes are read in the displayed encoding, not converted (a relabelling).
    // A REAL shows its one text, as every page shows it.
    const QString text = hasBytes && encoding.IsValid() ? encoding.toUnicode(value.NativeValue())
                                                        : value.Value().StringValue();
    // A Boolean column shows its words; a number shows its own text (an integer its own digits,
    // never through a double), the same on every page, whatever the column's kind.
    if (field.isBoolean && ViewValueFormat::isBooleanWord(text))
        return ViewValueFormat::booleanText(text, Prefsmodule::BooleanFieldFormat);
    if (type == platform::ValueType::Integer || type == platform::ValueType::Real)
        return text;
    return CellSummary::shownText(ViewValueFormat::plainText(text));
}

QString encodingName(const MainWindowBase &window)
{
    auto *popup = dynamic_cast<FooterBarCanvas *>(window.FindControl(QStringLiteral("Canvas5311")));
    return popup ? popup->text : QStringLiteral("UTF8");
}
} // namespace

void SHOWVIEWCOMPLETIONTIMER::Event_Run()
{
    MainWindowBase *window = parentwindow.data();
    if (!window || window->windowclosing || generation != ViewsPage::of(*window).viewrungeneration)
        return;
    ViewsPage &page = ViewsPage::of(*window);
    // The display time is this run's own also when it failed and showed nothing.
    const double displayStart = platform::Microseconds();
    showResult(page, getencoding(encodingName(*window)));
    const double displayEnd = platform::Microseconds();
    const int64_t records = rs ? rs->RecordCount() : 0;
    page.StaticText6().setText(
        ViewValueFormat::statusText(records, queryendmicro - querystartmicro, displayEnd - displayStart));
    page.setl6colstonaturalwidths();
    page.ChasingArrows3().setVisible(false);
    page.ChasingArrows3().Refresh();
}

void SHOWVIEWCOMPLETIONTIMER::showResult(ViewsPage &page, const platform::TextEncoding &encoding)
{
    ViewEditorListbox &list = page.ListBox6();
    if (!rs) {
        // The list never keeps another query's headings.
        list.setColumnCount(1);
        list.setHeadings({QString()});
        page.StaticText25().setText(ViewValueFormat::errorLine(errmessage));
        return;
    }
    page.StaticText25().setText(errmessage.isEmpty() ? QStringLiteral("There were no errors")
                                                     : ViewValueFormat::errorLine(errmessage));
    // The query's own headings, also when it returns no rows.
    setUpColumns(list, *rs);
    if (rs->BOF() || rs->EOF_())
        return;
    page.VIEWfieldschema = columnModel(*rs);
    for (; !rs->EOF_(); rs->MoveNext())
        addRecord(list, *rs, *page.VIEWfieldschema, encoding);
}

std::shared_ptr<FieldSchemaClass> SHOWVIEWCOMPLETIONTIMER::columnModel(const platform::RecordSet &records)
{
    auto model = std::make_shared<FieldSchemaClass>();
    for (int64_t i = 1; i <= records.FieldCount(); ++i) {
        auto field = std::make_shared<mysqlFieldClass>();
        field->name = records.ColumnName(i);
        const int code = records.ColumnType(i - 1);
        field->isnumeric = platform::FieldTypes::isNumericCode(code);
        field->isBoolean = platform::FieldTypes::isBooleanCode(code);
        field->alignment =
            platform::FieldTypes::alignsRight(records.ColumnDeclaredType(i), field->name, records.FirstValueType(i - 1))
                ? 3
                : 0;
        model->idxfield.Append(field);
    }
    return model;
}

void SHOWVIEWCOMPLETIONTIMER::setUpColumns(ViewEditorListbox &list, const platform::RecordSet &records)
{
    const int count = int(records.FieldCount());
    list.setColumnCount(count);
    const QString width = ViewValueFormat::evenColumnWidth(list.Width(), count);
    QStringList headings, widths;
    for (int i = 1; i <= count; ++i) {
        headings << records.ColumnName(i);
        widths << width;
    }
    list.setHeadings(headings);
    list.setColumnWidths(widths.join(QLatin1Char(',')));
}

// One row per record. Every cell is read by its position in the result, so two result
// columns of the same name each show their own values.
void SHOWVIEWCOMPLETIONTIMER::addRecord(ViewEditorListbox &list, const platform::RecordSet &records,
                                        const FieldSchemaClass &model, const platform::TextEncoding &encoding)
{
    const int row = list.AddRow(displayText(records.IdxField(1), *model.idxfield[1], encoding));
    for (int column = 1; column < list.ColumnCount() && column < records.FieldCount(); ++column)
        list.setCell(row, column, displayText(records.IdxField(column + 1), *model.idxfield[column + 1], encoding));
    for (int column = 0; column < list.ColumnCount() && column < records.FieldCount(); ++column) {
        const platform::DatabaseField &field = records.IdxField(column + 1);
        const platform::DatabaseValue &value = field.Value();
        // The viewer and the exports take a BLOB's or a cut text's whole bytes.
        const bool whole = value.type == platform::ValueType::Blob ||
                           (value.type == platform::ValueType::Text && CellSummary::mayBeCut(value.bytes.size()));
        list.setCellValue(row, column, value, whole ? field.NativeValue() : list.Cell(row, column).toUtf8());
    }
}
