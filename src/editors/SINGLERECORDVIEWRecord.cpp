// The single-record view's record: building the field rows from the table's field schema,
// loading the row's values into the editors, marking the editors the user changes, and
// writing the marked ones back to the row.
#include "editors/SINGLERECORDVIEW.h"

#include "prefs/Prefsmodule.h"
#include "sqltext/RecordEditSql.h"
#include "core/SuperDatabaseClass.h"
#include "core/WriteRefusal.h"
#include "editors/SingleRecordForm.h"
#include "editors/SingleRecordWriter.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "facadework/FacadeRead.h"
#include "facadework/FacadeStep.h"
#include "recordwrites/RecordWrites.h"
#include "core/writeroom/WriteRoom.h"
#include "recordwrites/RowWriting.h"
#include "contentrows/ContentColumns.h"
#include "contentrows/ContentQuery.h"
#include "contentrows/ContentLoadState.h"
#include "platform/sqlite/FieldTypes.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/SqlText.h"
#include "platform/text/Text.h"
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

// The table's field rows as the content grid shows them, generated columns included; null when
// they could not be read, and then `failure` holds the first failed read's words if it had any.
platform::RecordSetRef fieldRows(SuperDatabaseClass &db, const QString &table, QString &failure)
{
    const auto noted = [&db, &failure](platform::RecordSetRef rows) {
        if (!rows && failure.isEmpty())
            failure = db.errormessage();
        return rows;
    };
    const platform::RecordSetRef columns =
        ContentColumns::read(table, [&](const QString &sql) { return noted(db.SQLSelect(sql)); });
    platform::RecordSetRef rows = columns ? platform::FieldTypes::fieldSchemaFromTableInfo(*columns)
                                          : noted(db.fieldschema(table));
    if (rows)
        failure.clear();
    return rows;
}

platform::RecordSetRef fieldRows(MainWindowBase &main)
{
    QString failure;
    return fieldRows(*main.mySuperDb, shownTable(main), failure);
}

// The statement that reads the row of `main`'s shown table whose identity is `rowid`.
std::optional<BoundStatement> recordReadOf(MainWindowBase &main, const QString &rowid)
{
    const QString &identity = ContentLoadState::of(main).contentrowidentity;
    const auto id = RecordEditSql::identityValue(identity, rowid);
    if (!id)
        return std::nullopt;
    const BoundStatement where = RecordEditSql::whereIdentity(identity, *id);
    return BoundStatement{QStringLiteral("SELECT * FROM ") + platform::quoteIdentifier(shownTable(main)) + where.sql,
                          where.values};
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
    // Generated columns show too; the content grid's read-only columns are read-only here.
    buildFields(fieldRows(*Parentwindow));
}

void SINGLERECORDVIEW::buildFields(const platform::RecordSetRef &schema)
{
    if (!Parentwindow)
        return;
    MainWindowBase &main = *Parentwindow;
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
    return Parentwindow ? recordReadOf(*Parentwindow, ROWID) : std::nullopt;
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

// ---- opening -------------------------------------------------------------------------------

namespace {

// Every request to open the form, counted for the program (the form is one window for all).
uint64_t &openingRequests()
{
    static uint64_t requests = 0;
    return requests;
}

// The form last opened, while it lives; asked without making one.
QPointer<SINGLERECORDVIEW> &lastOpened()
{
    static QPointer<SINGLERECORDVIEW> form;
    return form;
}

// The form on show, or null.
SINGLERECORDVIEW *shownForm()
{
    SINGLERECORDVIEW *form = lastOpened();
    return form && form->isVisible() && !form->IsClosed() ? form : nullptr;
}

// What an opening's reads on a server leave for the interface thread.
struct OpeningReads {
    platform::RecordSetRef fields;
    platform::RecordSetRef record;
    bool failed = false;
    QString failure; // what the failed read's words say
};

} // namespace

SINGLERECORDVIEW &SINGLERECORDVIEW::freshFor(MainWindowBase &main, int64_t row, const QString &rowid, uint64_t request)
{
    // One that already shows a record (of this or of another main window) is closed, so the
    // form is always built fresh for this row.
    if (instance().fieldcount > 0 || instance().recordloaded)
        instance().Close();
    SINGLERECORDVIEW &view = instance();
    view.Parentwindow = &main;
    view.gridrow = row;
    view.openedBy = request;
    view.setTitle(SingleRecordForm::title(ContentLoadState::of(main).contentrowidentity, rowid));
    view.ROWID = rowid;
    lastOpened() = &view;
    return view;
}

void SINGLERECORDVIEW::openOn(MainWindowBase &main, int64_t row, const QString &rowid)
{
    const uint64_t request = ++openingRequests();
    if (!FacadeRead::offUiThread(main)) {
        SINGLERECORDVIEW &view = freshFor(main, row, rowid, request);
        view.ShowWithin(&main);
        view.LoadFields();
        view.LoadTheData();
        view.ReCalibrateScrollbarDelta();
        return;
    }
    openWhenRead(main, row, rowid, request);
}

// A server's reply is awaited on the window's task, so that another window's wait never holds
// this one; the window's input is held until the form shows (or the failure is told), so a
// second click waits for the first. The busy wheel turns meanwhile. The form shows the row
// only while the grid still shows it in the same table; an opening asked for later that shows
// already, or edits the user made in the shown form after this click, keep the shown form.
void SINGLERECORDVIEW::openWhenRead(MainWindowBase &main, int64_t row, const QString &rowid, uint64_t request)
{
    const QString table = shownTable(main);
    const QString identity = ContentLoadState::of(main).contentrowidentity;
    const QPointer<SINGLERECORDVIEW> formThen(shownForm());
    const bool editedThen = formThen && formThen->dirty;
    QPointer<platform::Control> wheel = main.FindControl(QStringLiteral("ProgressWheel1"));
    if (wheel && !wheel->Visible()) {
        wheel->setVisible(true);
        wheel->repaint();
    } else {
        wheel = nullptr; // turned by other work, which turns it off
    }
    auto found = std::make_shared<OpeningReads>();
    FacadeStep::run(
        main,
        [found, table, read = recordReadOf(main, rowid)](SuperDatabaseClass &db) {
            found->fields = fieldRows(db, table, found->failure);
            // A cut reply took the connection with it: nothing more is asked.
            if (!found->fields) {
                found->failed = true;
                if (found->failure.isEmpty())
                    found->failure = QStringLiteral("the table's columns could not be read");
                return;
            }
            if (!read)
                return;
            found->record = db.SQLSelect(read->sql, read->values);
            if (!found->record) {
                found->failed = true;
                found->failure = db.errormessage();
                if (found->failure.isEmpty())
                    found->failure = QStringLiteral("the row could not be read");
            }
        },
        [found, row, rowid, request, table, identity, formThen, editedThen, wheel](MainWindowBase &shown,
                                                                                   const QString &fault) {
            if (wheel) {
                wheel->setVisible(false);
                wheel->repaint();
            }
            if (found->failed || !fault.isEmpty()) {
                const QString why = fault.isEmpty() ? found->failure : fault;
                platform::ui().Beep();
                platform::ui().MsgBox(platform::endSentence(QStringLiteral("The record could not be read: ") + why));
                return;
            }
            const listboxcanvasClass &grid = shown.Contentlistbox();
            if (shownTable(shown) != table || ContentLoadState::of(shown).contentrowidentity != identity ||
                row >= grid.listcount() || grid.cell(row, grid.columncount) != rowid)
                return;
            if (const SINGLERECORDVIEW *current = shownForm();
                current && (current->openedBy > request || (current->dirty && !(formThen == current && editedThen))))
                return;
            SINGLERECORDVIEW &view = freshFor(shown, row, rowid, request);
            view.ShowWithin(&shown);
            view.buildFields(found->fields);
            view.showRecord(found->record);
            view.ReCalibrateScrollbarDelta();
        });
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
namespace {

// The form's write on a local file in the write room, at once on the interface thread: where
// SQLite changed rows besides the record (a cascade, a trigger), the write is taken back and the
// user asked with SQLite's figures, then it is written again on Yes.
SingleRecordWriter::Outcome writeInRoom(MainWindowBase &main, SuperDatabaseClass &db, const QString &table,
                                        RowWriting::Before &before,
                                        const std::function<SingleRecordWriter::Outcome()> &write)
{
    for (bool asked = false;;) {
        WriteRoom room(db, table, &RecordWrites::of(main));
        room.open();
        SingleRecordWriter::Outcome outcome = write();
        room.written();
        if (outcome.kind != SingleRecordWriter::Outcome::Written) {
            if (outcome.kind == SingleRecordWriter::Outcome::Failed &&
                WriteRefusal::isForeignKeyRefusal(outcome.message)) {
                const std::vector<KeyBlockingRows> blocking =
                    room.rowsBlockingKeys([&] { return write().kind == SingleRecordWriter::Outcome::Written; });
                if (!blocking.empty())
                    outcome.refusalWords = WriteRefusal::explainedWith(outcome.message, table, blocking);
            }
            room.undo();
            return outcome;
        }
        if (RowWriting::askAboutStaleIndexes(room, before))
            continue;
        const QString others = room.record().otherRowsWords(1, false);
        if (!asked && !others.isEmpty()) {
            room.undo();
            asked = true;
            if (platform::ui().Ask(RowWriting::othersQuestion(others), 1) != platform::MsgBoxAnswer::Ok)
                return {SingleRecordWriter::Outcome::Declined, {}, {}};
            continue;
        }
        if (!room.keep())
            return {SingleRecordWriter::Outcome::Failed, room.failure, {}};
        return outcome;
    }
}

} // namespace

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
    auto before = std::make_shared<RowWriting::Before>(RowWriting::beforeWrite(main, ContentQuery::tableName(table)));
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
        reads = [step, &main, table, assignments, before, identity = load.contentrowidentity,
                 select = load.contentwriterule.isVirtual ? QString()
                                                          : load.contentrowidselect](SuperDatabaseClass &db) {
            step->outcome = writeInRoom(main, db, table, *before, [&] {
                return SingleRecordWriter::write(main, table, assignments, identity, step->idText, select);
            });
        };
    }
    FacadeStep::run(main, std::move(reads),
                    [step, before, heldForm, form = QPointer<SINGLERECORDVIEW>(this)](MainWindowBase &shown,
                                                                                      const QString &fault) mutable {
                        if (!fault.isEmpty() && step->outcome.kind == SingleRecordWriter::Outcome::Written)
                            step->outcome = SingleRecordWriter::Outcome{SingleRecordWriter::Outcome::Failed, fault, {}};
                        const bool same = form && form->Parentwindow == &shown && form->opening == step->opening;
                        showWritten(shown, same ? form.data() : nullptr, *step, *before);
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
    if (outcome.kind == SingleRecordWriter::Outcome::Declined)
        return; // the form keeps what was typed
    if (outcome.kind == SingleRecordWriter::Outcome::Failed) {
        platform::ui().Beep();
        // The cause in the user's words where SQLite's alone do not say it, as the grid tells it.
        QString said = outcome.refusalWords.isEmpty() ? RecordWrites::of(main).refusalOf(table, outcome.message)
                                                      : outcome.refusalWords;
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
    playding(Prefsmodule::dontding);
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
