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
#include "tasks/FacadeStep.h"
#include "tasks/RecordWrites.h"
#include "tasks/RowWriting.h"
#include "tasks/ContentColumns.h"
#include "tasks/ContentQuery.h"
#include "tasks/ContentLoadState.h"
#include "platform/sqlite/FieldTypes.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"
#include "resources/SuccessSound.h"

#include <QtCore/QMetaObject>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>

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
    ++opening;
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
    platform::RecordSetRef rs;
    if (Parentwindow && Parentwindow->mySuperDb)
        if (const auto read = recordRead())
            rs = Parentwindow->mySuperDb->SQLSelect(read->sql, read->values);
    showRecord(rs);
}

std::optional<BoundStatement> SINGLERECORDVIEW::recordRead() const
{
    if (!Parentwindow)
        return std::nullopt;
    const QString &identity = ContentLoadState::of(*Parentwindow).contentrowidentity;
    const auto id = RecordEditSql::identityValue(identity, ROWID);
    if (!id)
        return std::nullopt;
    const BoundStatement where = RecordEditSql::whereIdentity(identity, *id);
    return BoundStatement{QStringLiteral("SELECT * FROM ") + platform::quoteIdentifier(shownTable(*Parentwindow)) +
                              where.sql,
                          where.values};
}

void SINGLERECORDVIEW::showRecord(const platform::RecordSetRef &rs)
{
    if (Parentwindow && Parentwindow->mySuperDb) {
        MainWindowBase &main = *Parentwindow;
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

// What a write of the form leaves for the interface thread.
struct SINGLERECORDVIEW::RecordStep {
    SingleRecordWriter::Outcome outcome;
    int64_t row = -1;     // the grid row the form was opened on
    QString idText;       // the row's identity as the write found it
    uint64_t opening = 0; // the form's opening the write was made in
    // On a server, the row as the task read it back: for the grid and for the form.
    std::shared_ptr<RecordWrites::ReadBack> gridRow = std::make_shared<RecordWrites::ReadBack>();
    platform::RecordSetRef form;
    bool formRead = false;
};

// Writes every marked editor's whole text to its column of the row, in one statement. A
// failure keeps the marks and the texts, so the user can correct them and try again. The form
// follows the row it wrote: a changed key gives the row a new identity, which the form and the
// grid row take on, so a later Update finds it.
//
// On a server the write and the re-reads of the row (for the grid and for the form) run as one
// FacadeStep, on its task; the form's own input is held with the window's until the outcome is
// shown, so a second Update waits for the first and finds nothing left to write. A form closed
// or opened on another row meanwhile is left as it is: the outcome is told and the grid row shown.
void SINGLERECORDVIEW::updateRecord()
{
    if (!Parentwindow)
        return;
    MainWindowBase &main = *Parentwindow;
    listboxcanvasClass &grid = main.Contentlistbox();
    if (const QString refusal = ContentLoadState::of(main).contentwriterule.refusal; !refusal.isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(refusal);
        return;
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
    const QString table = shownTable(main);
    const RowWriting::Before before = RowWriting::beforeWrite(main, ContentQuery::tableName(table));
    auto step = std::make_shared<RecordStep>();
    step->row = gridrow;
    step->idText = ROWID;
    step->opening = opening;
    std::function<void(SuperDatabaseClass &)> reads;
    std::shared_ptr<void> heldForm;
    if (main.AMConnectedtoServer) {
        const bool rowShown = gridrow >= 0 && gridrow < grid.listcount();
        auto gridRead = rowShown ? RecordWrites::of(main).readBackOnTask(gridrow, ROWID, false, step->gridRow)
                                 : std::function<void(SuperDatabaseClass &)>();
        reads = [step, server = main.myServerdb, table, assignments, identity = load.contentrowidentity,
                 gridRead = std::move(gridRead), formRead = recordRead()](SuperDatabaseClass &db) {
            step->outcome = server
                                ? SingleRecordWriter::writeOnServer(*server, table, assignments, identity, step->idText)
                                : SingleRecordWriter::Outcome{
                                      SingleRecordWriter::Outcome::Failed, QStringLiteral("not connected"), {}};
            // A cut reply took the connection with it: nothing more is asked.
            if (step->outcome.kind != SingleRecordWriter::Outcome::Written)
                return;
            if (gridRead)
                gridRead(db);
            if (formRead)
                step->form = db.SQLSelect(formRead->sql, formRead->values);
            step->formRead = true;
        };
        // Held until the outcome shows, whether or not the window is still there to show it. The
        // step may be let go on any thread: the form is given its input back on its own.
        heldForm = std::shared_ptr<void>(nullptr, [form = QPointer<SINGLERECORDVIEW>(this)](void *) {
            QMetaObject::invokeMethod(
                qApp,
                [form] {
                    if (form)
                        platform::HeldInput::release(*form);
                },
                Qt::QueuedConnection);
        });
        platform::HeldInput::hold(*this);
    } else {
        reads = [step, &main, table, assignments, identity = load.contentrowidentity,
                 select = load.contentwriterule.isVirtual ? QString() : load.contentrowidselect](SuperDatabaseClass &) {
            step->outcome = SingleRecordWriter::write(main, table, assignments, identity, step->idText, select);
        };
    }
    FacadeStep::run(main, std::move(reads),
                    [step, before, heldForm, form = QPointer<SINGLERECORDVIEW>(this)](MainWindowBase &shown,
                                                                                      const QString &fault) mutable {
                        if (!fault.isEmpty() && step->outcome.kind == SingleRecordWriter::Outcome::Written)
                            step->outcome = SingleRecordWriter::Outcome{SingleRecordWriter::Outcome::Failed, fault, {}};
                        const bool same = form && form->Parentwindow == &shown && form->opening == step->opening;
                        showWritten(shown, same ? form.data() : nullptr, *step, before);
                        heldForm.reset();
                    });
}

void SINGLERECORDVIEW::showWritten(MainWindowBase &main, SINGLERECORDVIEW *form, const RecordStep &step,
                                   const RowWriting::Before &before)
{
    const SingleRecordWriter::Outcome &outcome = step.outcome;
    const QString table = shownTable(main);
    if (outcome.kind == SingleRecordWriter::Outcome::NoSuchRow) {
        reportRowNotFound(main);
        return;
    }
    if (outcome.kind == SingleRecordWriter::Outcome::Failed) {
        platform::ui().Beep();
        // The cause in the user's words where SQLite's alone do not say it, as the grid tells it.
        QString said = RecordWrites::of(main).refusalOf(table, outcome.message);
        if (!said.endsWith(QLatin1Char('.')))
            said += QLatin1Char('.');
        platform::ui().MsgBox(QStringLiteral("Failed to update the record.  Error messsage: ") + said);
        return;
    }
    listboxcanvasClass &grid = main.Contentlistbox();
    const bool rowShown = step.row >= 0 && step.row < grid.listcount();
    if (form)
        form->followWrittenRow(outcome.identity, rowShown);
    if (rowShown) {
        RecordWrites &writes = RecordWrites::of(main);
        writes.keepReadBack(step.gridRow);
        writes.loadrecord(step.row, false);
        writes.dropReadBack();
    }
    // A trigger, a cascade or a REPLACE may have changed other rows the grid shows.
    RowWriting::afterWrite(main, ContentQuery::tableName(table), before, 0);
    if (form)
        form->showWrittenRecord(step);
    playding();
}

void SINGLERECORDVIEW::followWrittenRow(const QByteArray &identity, bool rowShown)
{
    ClearDirty();
    if (identity.isEmpty() || identity == ROWID.toUtf8())
        return;
    // The row now has another identity: the form and the grid row follow it.
    ROWID = QString::fromUtf8(identity);
    setTitle(SingleRecordForm::title(ContentLoadState::of(*Parentwindow).contentrowidentity, ROWID));
    if (rowShown) {
        listboxcanvasClass &grid = Parentwindow->Contentlistbox();
        grid.setcellvalue(gridrow, grid.columncount, GridCell{identity, false});
    }
}

// The editors show what the row now holds, read back as at opening (on a server by the write's task).
void SINGLERECORDVIEW::showWrittenRecord(const RecordStep &step)
{
    dirty = false;
    recordloaded = false;
    if (step.formRead)
        showRecord(step.form);
    else
        LoadTheData();
}
