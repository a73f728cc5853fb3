#include "query/SPECIALQUERYCOMPLETIONTIMER.h"

#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "core/FieldSchemaClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Clock.h"
#include "platform/FieldTypes.h"
#include "platform/Label.h"
#include "platform/ProgressWheel.h"
#include "platform/RecordSet.h"
#include "query/QueryResultFormatting.h"
#include "tasks/ContentCellText.h"

namespace {
bool isNumericType(int code)
{
    switch (code) {
    case 2: case 3: case 6: case 7: case 11: case 13: case 19:
        return true;
    default:
        return false;
    }
}

constexpr int kBooleanType = 12;

// The result's column model: element 0 holds no column, element c + 1 describes list column c.
std::shared_ptr<FieldSchemaClass> columnModelOf(const platform::RecordSet &records)
{
    auto schema = std::make_shared<FieldSchemaClass>();
    for (int64_t i = 1; i <= records.FieldCount(); ++i) {
        auto field = std::make_shared<mysqlFieldClass>();
        const int type = records.ColumnType(i - 1);
        if (type == kBooleanType) {
            field->isBoolean = true;
            field->type = QStringLiteral("Boolean");
        } else {
            field->isnumeric = isNumericType(type);
        }
        field->name = records.ColumnName(i);
        schema->idxfield.Append(field);
    }
    return schema;
}

QString encodingName(TABLEBROWSER &window)
{
    auto *popup = dynamic_cast<FooterBarCanvas *>(window.FindControl(QStringLiteral("Canvas5311")));
    return popup ? popup->text : QStringLiteral("UTF8");
}

// A cell shown as its value's bytes read as text keeps those bytes when the text cannot give
// them back (a blob, bytes that are not UTF-8), so the result export writes them unchanged.
void keepBytes(ViewEditorListbox &list, int row, int column, const platform::DatabaseValue &value,
               const mysqlFieldClass *field)
{
    if (value.type != platform::ValueType::Text && value.type != platform::ValueType::Blob)
        return;
    if (field && (field->isnumeric || field->isBoolean))
        return;
    const QString text = list.Cell(row, column);
    if (text.isEmpty())
        return;
    const QByteArray bytes = value.NativeBytes();
    if (text.toUtf8() != bytes)
        list.setCellBytes(row, column, bytes);
}

} // namespace

void SPECIALQUERYCOMPLETIONTIMER::Event_Run()
{
    // A window closed while its batch ran has nothing left to show the outcome in.
    if (!parentwindow)
        return;
    TABLEBROWSER &window = *parentwindow;
    window.queryendmicrosecs = queryendmicro;
    window.StaticText4().setText(outcomeText());
    window.displaystartmicrosecs = platform::Microseconds();
    int64_t recordCount = 0;
    if (querytype == QLatin1String("select") && rs) {
        showRecords(window, *rs);
        recordCount = rs->RecordCount();
    } else {
        // The list never keeps another query's headings.
        window.ListBox2().setColumnCount(1);
        window.ListBox2().setHeadings({QString()});
    }
    window.displayendmicrosecs = platform::Microseconds();
    window.StaticText5().setText(ContentCellText::recordsStatusText(recordCount, window.querystartmicrosecs,
                                                                   window.queryendmicrosecs,
                                                                   window.displaystartmicrosecs,
                                                                   window.displayendmicrosecs));
    // A COMMIT, END, ROLLBACK or BEGIN inside the batch may have ended or opened a transaction
    // behind the toolbar's back: it shows what the connection reports.
    window.syncTransactionFlag();
    handBackPage(window);
}

// A failure is shown whenever the task reported one, also when the database gave no words
// for it: a failed batch never reads "There were no errors".
QString SPECIALQUERYCOMPLETIONTIMER::outcomeText() const
{
    const bool selectWithoutRecords = querytype == QLatin1String("select") && !rs;
    if (errmessage.isEmpty() && errcode == 0 && !selectWithoutRecords)
        return QStringLiteral("There were no errors");
    return QStringLiteral("Last Error Message: ") + errmessage;
}

// The result's own columns and headings, also when it has no records, then its rows.
void SPECIALQUERYCOMPLETIONTIMER::showRecords(TABLEBROWSER &window, platform::RecordSet &records)
{
    ViewEditorListbox &list = window.ListBox2();
    window.squeryfieldschema = columnModelOf(records);
    const int columns = int(records.FieldCount());
    list.setColumnCount(columns);
    const QString width = QueryResultFormatting::columnWidthText(list.Width(), columns);
    QStringList headings;
    QStringList widths;
    for (int i = 1; i <= columns; ++i) {
        headings << records.ColumnName(i);
        widths << width;
    }
    list.setHeadings(headings);
    list.setColumnWidths(widths.join(QLatin1Char(',')));
    window.displaystartmicrosecs = platform::Microseconds();
    const platform::TextEncoding encoding = getencoding(encodingName(window));
    const auto &model = window.squeryfieldschema->idxfield;
    while (!records.EOF_()) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << formatresultvalue(records, c, model[c + 1].get(), encoding);
        const int row = list.AddRow(cells);
        for (int c = 0; c < columns; ++c) {
            if (records.IdxField(c + 1).IsNull())
                list.setCellNull(row, c);
            else
                keepBytes(list, row, c, records.IdxField(c + 1).Value(), model[c + 1].get());
        }
        records.MoveNext();
    }
}

void SPECIALQUERYCOMPLETIONTIMER::handBackPage(TABLEBROWSER &window)
{
    window.runquerybutton().setEnabled(true);
    window.runquerybutton().Refresh();
    window.ChasingArrows2().setVisible(false);
    // The base poll releases the task after this handler.
}
