// The single-record view's record: building the field rows from the table's field schema,
// loading the row's values into the editors, marking the editors the user changes, and
// writing the marked ones back to the row.
#include "editors/SINGLERECORDVIEW.h"

#include "sqltext/RecordEditSql.h"
#include "core/SuperDatabaseClass.h"
#include "core/WriteRefusal.h"
#include "editors/SingleRecordForm.h"
#include "editors/SingleRecordWriter.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "tasks/RecordWrites.h"
#include "tasks/RowWriting.h"
#include "tasks/ContentColumns.h"
#include "tasks/ContentQuery.h"
#include "tasks/ContentLoadState.h"
#include "platform/sqlite/FieldTypes.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"
#include "resources/SuccessSound.h"

#include <QtGui/QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

QString shownTable(const MainWindowBase &main)
{
    return main.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text();
}

// The table's field rows as the content grid shows them, generated columns included.
platform::RecordSetRef fieldRows(MainWindowBase &main)
{
    SuperDatabaseClass &db = *main.mySuperDb;
    const platform::RecordSetRef columns =
        ContentColumns::read(shownTable(main), [&db](const QString &sql) { return db.SQLSelect(sql); });
    return columns ? platform::FieldTypes::fieldSchemaFromTableInfo(*columns) : db.fieldschema(shownTable(main));
}

// A column the content grid keeps from edits (a generated one) is shown read-only, saying why.
void keepReadOnly(FormDataTextArea &editor, const listboxcanvasClass &grid, const QString &name)
{
    for (int64_t c = 0; c < grid.columncount && c <= grid.heading.Ubound(); ++c)
        if (grid.heading[c] == name && !grid.columnreadonlyreason(c).isEmpty()) {
            editor.setReadOnly(true);
            editor.setToolTip(grid.columnreadonlyreason(c));
        }
}

} // namespace

// ---- building the field rows ---------------------------------------------------------------

void SINGLERECORDVIEW::LoadFields()
{
    if (!Parentwindow || !Parentwindow->mySuperDb)
        return;
    MainWindowBase &main = *Parentwindow;
    // Generated columns show too; the content grid's read-only columns are read-only here.
    const platform::RecordSetRef schema = fieldRows(main);
    if (!schema || schema->RecordCount() == 0)
        return;
    schema->MoveFirst();
    // The row-id row is shown when the first column is no key and the rows are found by row id.
    rowidrow = !schema->IdxField(3).BooleanValue() &&
               RecordEditSql::identityIsRowidAlias(ContentLoadState::of(main).contentrowidentity);
    int row = 1;
    if (rowidrow)
        addFieldRow(row++, QStringLiteral("Rowid"), QStringLiteral("integer"), true);
    fieldcount = schema->RecordCount() + (rowidrow ? 1 : 0);
    for (; !schema->EOF_(); schema->MoveNext()) {
        const QString type = SingleRecordForm::typeLabelText(int(schema->IdxField(2).IntegerValue()));
        addFieldRow(row++, schema->IdxField(1).StringValue(), type, SingleRecordForm::takesSingleLineEditor(type));
    }
    placeColumns();
}

void SINGLERECORDVIEW::addFieldRow(int row, const QString &name, const QString &typeLabel, bool singleLine)
{
    const int top = SingleRecordForm::rowTop(row);
    auto &nameLabel = newMember<Label1>(QStringLiteral("Label1"));
    nameLabel.setText(name);
    nameLabel.setBounds(Label1At(0)->Left(), top, nameLabel.Width(), nameLabel.Height());
    auto &typeLabelControl = newMember<Label2>(QStringLiteral("Label2"));
    typeLabelControl.setText(typeLabel);
    typeLabelControl.setBounds(Label2At(0)->Left(), top, typeLabelControl.Width(), typeLabelControl.Height());
    FormDataTextArea &editor =
        singleLine
            ? static_cast<FormDataTextArea &>(newMember<FieldDataSingleLine>(QStringLiteral("FieldDataSingleLine"),
                                                                             QStringLiteral("fielddata"), row))
            : newMember<FieldDataMultiline>(QStringLiteral("FieldDataMultiline"), QStringLiteral("fielddata"), row);
    editor.setTop(top);
    editor.setTabStop(true);
    if (singleLine) {
        editor.setWidth(SingleRecordForm::singleLineWidth);
        editor.setRightAligned(true);
    }
    auto &arrow = newMember<FieldResizeArrow>(QStringLiteral("FieldResizeArrow"));
    arrow.setBounds(editor.Left() + editor.Width() + SingleRecordForm::arrowGap, SingleRecordForm::arrowTop(row),
                    arrow.Width(), arrow.Height());
    if (singleLine)
        arrow.state(1);
    else
        arrow.LockRight = true;
    nameLabel.InitialTop = nameLabel.Top();
    typeLabelControl.InitialTop = typeLabelControl.Top();
    editor.InitialTop = editor.Top();
    arrow.InitialTop = arrow.Top();
    for (platform::Control *control :
         std::initializer_list<platform::Control *>{&nameLabel, &typeLabelControl, &editor, &arrow}) {
        control->setContainer(&Canvas5());
        control->setVisible(true);
    }
}

// Sizes the name column to the widest name (the template's "Column Name" included) and lines
// the type labels, editors and arrows up to its right.
void SINGLERECORDVIEW::placeColumns()
{
    ScrollingLabel &nameTemplate = *Label1At(0);
    const QFontMetrics metrics(platform::runtimeFont(nameTemplate.TextFont(), nameTemplate.TextSize()));
    int widest = 0;
    for (int k = 0; k <= fieldcount; ++k)
        if (ScrollingLabel *label = Label1At(k))
            widest = std::max(widest, metrics.horizontalAdvance(label->Text()));
    const auto columns = SingleRecordForm::columnsFor(nameTemplate.Left(), widest, Label2At(0)->Width());
    for (int k = 0; k <= fieldcount; ++k) {
        if (ScrollingLabel *label = Label1At(k))
            label->setWidth(columns.nameWidth);
        if (ScrollingLabel *type = Label2At(k))
            type->setLeft(columns.typeLeft);
    }
    for (int k = 1; k <= fieldcount; ++k) {
        FormDataTextArea *editor = Editor(k);
        if (!editor)
            continue;
        editor->setLeft(columns.editorLeft);
        if (dynamic_cast<FieldDataMultiline *>(editor))
            editor->setWidth(SingleRecordForm::multilineWidth(Width(), columns.editorLeft));
        if (DragSingleViewCanvas *arrow = FieldResizeArrowAt(k))
            arrow->setLeft(editor->Left() + editor->Width() + SingleRecordForm::arrowGap);
    }
}

// ---- loading the record --------------------------------------------------------------------

// The row is read from the table by its identity, so that every column of the table shows its
// stored value, also those the content grid hides or has moved. NULL shows as the NULL sign and
// is remembered as NULL, so that an unchanged NULL is never written back as text; a value with
// no text that gives back its bytes shows as hex, read-only. Texts are read in the content
// grid's display encoding, as the grid reads them.
void SINGLERECORDVIEW::LoadTheData()
{
    if (Parentwindow && Parentwindow->mySuperDb) {
        MainWindowBase &main = *Parentwindow;
        const auto id = RecordEditSql::identityValue(ContentLoadState::of(main).contentrowidentity, ROWID);
        platform::RecordSetRef rs;
        if (id) {
            const BoundStatement where =
                RecordEditSql::whereIdentity(ContentLoadState::of(main).contentrowidentity, *id);
            rs = main.mySuperDb->SQLSelect(QStringLiteral("SELECT * FROM ") +
                                               platform::quoteIdentifier(shownTable(main)) + where.sql,
                                           where.values);
        }
        for (int k = 1; k <= fieldcount; ++k) {
            FormDataTextArea *editor = Editor(k);
            if (!editor)
                continue;
            if (k == 1 && rowidrow) {
                editor->showText(ROWID);
            } else if (rs && rs->RecordCount() > 0) {
                const platform::DatabaseField field = rs->Field(Label1At(k)->Text());
                editor->showValue(field.Value(), main.Contentlistbox().codec());
                keepReadOnly(*editor, main.Contentlistbox(), Label1At(k)->Text());
            }
            editor->dirty(false);
        }
    }
    recordloaded = true;
}

// ---- marks -----------------------------------------------------------------------------------

void SINGLERECORDVIEW::FieldDataSingleLine_TextChange(platform::TextArea &editor)
{
    if (!recordloaded)
        return;
    static_cast<FormDataTextArea &>(editor).dirty(true);
    dirty = true;
}

void SINGLERECORDVIEW::FieldDataMultiline_TextChange(platform::TextArea &editor)
{
    FieldDataSingleLine_TextChange(editor);
}

void SINGLERECORDVIEW::ShowDirtyTimer_Action()
{
    for (platform::Control *control : Controls())
        if (dynamic_cast<FieldDataSingleLine *>(control) || dynamic_cast<FieldDataMultiline *>(control)) {
            auto *editor = static_cast<FormDataTextArea *>(control);
            editor->setTextColor(editor->dirty() ? dirtyColor() : QColor(Qt::black));
        }
}

void SINGLERECORDVIEW::ClearDirty()
{
    for (platform::Control *control : Controls())
        if (dynamic_cast<FieldDataSingleLine *>(control) || dynamic_cast<FieldDataMultiline *>(control))
            static_cast<FormDataTextArea *>(control)->dirty(false);
}

// ---- Update ------------------------------------------------------------------------------

void SINGLERECORDVIEW::PushButton3_Action(platform::PushButton &)
{
    if (!dirty) {
        platform::ui().Beep();
        return;
    }
    updateRecord();
}

namespace {

// A write that reached no row changed nothing in the file: the user hears so at once, as from
// the grid, and the edits stay for another try.
void reportRowNotFound(MainWindowBase &main)
{
    platform::ui().Beep();
    platform::ui().MsgBox(RowWriting::unwrittenWords(main));
}

} // namespace

// Writes every marked editor's whole text to its column of the row, in one statement. A
// failure keeps the marks and the texts, so the user can correct them and try again. The form
// follows the row it wrote: a changed key gives the row a new identity, which the form and the
// grid row take on, so a later Update finds it.
bool SINGLERECORDVIEW::updateRecord()
{
    if (!Parentwindow)
        return false;
    MainWindowBase &main = *Parentwindow;
    listboxcanvasClass &grid = main.Contentlistbox();
    if (const QString refusal = ContentLoadState::of(main).contentwriterule.refusal; !refusal.isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(refusal);
        return false;
    }
    SingleRecordWriter::Assignments assignments;
    for (platform::Control *control : Controls()) {
        auto *editor = dynamic_cast<FormDataTextArea *>(control);
        if (!editor || !editor->dirty() || editor->bytesOnly ||
            !(dynamic_cast<FieldDataSingleLine *>(control) || dynamic_cast<FieldDataMultiline *>(control)))
            continue;
        const bool isRowid = editor->Index() == 1 && rowidrow;
        assignments.emplace_back(
            isRowid ? ContentLoadState::of(main).contentrowidentity : Label1At(editor->Index())->Text(),
            isRowid ? platform::DatabaseValue::fromText(editor->Text().trimmed()) : editor->writtenValue(grid.codec()));
    }
    const ContentLoadState &load = ContentLoadState::of(main);
    const RowWriting::Before before = RowWriting::beforeWrite(main, ContentQuery::tableName(shownTable(main)));
    const auto outcome =
        SingleRecordWriter::write(main, shownTable(main), assignments, load.contentrowidentity, ROWID,
                                  load.contentwriterule.isVirtual ? QString() : load.contentrowidselect);
    if (outcome.kind == SingleRecordWriter::Outcome::NoSuchRow) {
        reportRowNotFound(main);
        return false;
    }
    if (outcome.kind == SingleRecordWriter::Outcome::Failed) {
        platform::ui().Beep();
        // The cause in the user's words where SQLite's alone do not say it, as the grid tells it.
        QString said = RecordWrites::of(main).refusalOf(shownTable(main), outcome.message);
        if (!said.endsWith(QLatin1Char('.')))
            said += QLatin1Char('.');
        platform::ui().MsgBox(QStringLiteral("Failed to update the record.  Error messsage: ") + said);
        return false;
    }
    ClearDirty();
    const bool rowShown = gridrow >= 0 && gridrow < grid.listcount();
    if (!outcome.identity.isEmpty() && outcome.identity != ROWID.toUtf8()) {
        // The row now has another identity: the form and the grid row follow it.
        ROWID = QString::fromUtf8(outcome.identity);
        setTitle(SingleRecordForm::title(ContentLoadState::of(main).contentrowidentity, ROWID));
        if (rowShown)
            grid.setcellvalue(gridrow, grid.columncount, GridCell{outcome.identity, false});
    }
    if (rowShown)
        RecordWrites::of(main).loadrecord(gridrow, false);
    // A trigger, a cascade or a REPLACE may have changed other rows the grid shows.
    RowWriting::afterWrite(main, ContentQuery::tableName(shownTable(main)), before, 0);
    dirty = false;
    // The editors show what the row now holds, read back as at opening.
    recordloaded = false;
    LoadTheData();
    playding();
    return true;
}
