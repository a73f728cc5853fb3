// What the create-trigger window does: its placement and lists, the event's effect on the
// form, the preview and "Save".
#include "triggers/CreateTrigger.h"

#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "grid/GridGlyphs.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/text/SqlText.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/system/Timer.h"
#include "platform/ui/UI.h"
#include "triggers/ChosenTableFields.h"
#include "triggers/EditorSave.h"
#include "triggers/TriggerSql.h"
#include "triggers/TriggersPage.h"

namespace {
const QColor kSelectedRow = GridGlyphs::selectionColour;
const QColor kGreenBar(0xED, 0xF3, 0xFE);
} // namespace

CreateTrigger::CreateTrigger()
{
    Layout();
    CreateControls();
}

CreateTrigger::~CreateTrigger() = default;

CreateTrigger &CreateTrigger::Shared()
{
    CreateTrigger &window = platform::SharedInstance<CreateTrigger>();
    if (!window.IsOpen())
        window.Open();
    return window;
}

void CreateTrigger::Event_Open()
{
    parentwindow = Module1::pwindow;
    if (!parentwindow)
        return;
    setLeft(int(parentwindow->Left() + parentwindow->Width() / 2.0 - Width() / 2.0));
    setTop(parentwindow->Top());
    loadtablenames();
    // The form opens on DELETE: its controls are the event's from the start.
    showeventcontrols();
}

void CreateTrigger::loadtablenames()
{
    const auto &tables = parentwindow->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    for (int i = 1; i < tables.ListCount(); ++i)
        PopupMenu1().AddRow(tables.List(i));
    const auto *views = dynamic_cast<platform::PopupMenu *>(parentwindow->FindControl(QStringLiteral("PopupMenu6")));
    if (!views || views->ListCount() <= 1)
        return;
    PopupMenu1().AddRow(QStringLiteral("-"));
    for (int i = 1; i < views->ListCount(); ++i)
        PopupMenu1().AddRow(views->List(i));
}

void CreateTrigger::loadfieldnames(const QString &name)
{
    if (name.isEmpty() || !parentwindow || !parentwindow->mySuperDb)
        return;
    ChosenTableFields::read(*parentwindow, PopupMenu1(),
                            [this](const platform::RecordSetRef &schema) { showfieldnames(schema); });
}

void CreateTrigger::showfieldnames(const platform::RecordSetRef &schema)
{
    if (!schema || schema->BOF() || schema->EOF_())
        return;
    platform::Listbox &list = Listbox1();
    list.DeleteAllRows();
    for (; !schema->EOF_(); schema->MoveNext()) {
        const int row = list.AddRow(QString());
        list.setCellType(row, 0, platform::Listbox::TypeCheckbox);
        list.setCell(row, 1, schema->IdxField(1).StringValue());
    }
    Timer1_Action();
}

void CreateTrigger::PopupMenu1_Change(platform::PopupMenu &sender)
{
    loadfieldnames(sender.Text());
    Timer1_Action();
}

void CreateTrigger::PopupMenu2_Change(platform::PopupMenu &)
{
    showeventcontrols();
    Timer1_Action();
}

// INSERT and UPDATE show the ON CONFLICT field, which the window's own height holds as it holds
// the preview's wrapped lines: the window keeps its size and place for every event (grown for
// one, a sheet on a small screen was pushed up from its window's title bar and jumped as the
// event was chosen). UPDATE OF shows the column list; DELETE leaves the list as an earlier choice
// left it.
void CreateTrigger::PopupMenu3_Change(platform::PopupMenu &sender)
{
    showeventcontrols();
    if (sender.Text() != QLatin1String("DELETE"))
        Listbox1().setVisible(true);
    Timer1_Action();
}

// Only a trigger on an insert or an update is offered the ON CONFLICT clause: SQLite knows
// none for a delete.
void CreateTrigger::showeventcontrols()
{
    const QString event = PopupMenu3().Text();
    const bool conflict = event == QLatin1String("INSERT") || event == QLatin1String("UPDATE");
    StaticText11().setVisible(conflict);
    EditField4().setVisible(conflict);
}

void CreateTrigger::Listbox1_Open(platform::Control &) { Listbox1().setColumnType(0, platform::Listbox::TypeCheckbox); }

bool CreateTrigger::Listbox1_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int)
{
    if (row >= sender.ListCount())
        return false;
    if (sender.Selected(row) || row % 2 == 0) {
        g.ForeColor = sender.Selected(row) ? kSelectedRow : kGreenBar;
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return true;
}

bool CreateTrigger::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27)))
        PushButton2().Push();
    else if (key == QString(QChar(13)) || key == QString(QChar(3)))
        PushButton1().Push();
    return false;
}

TriggerForm CreateTrigger::form() const
{
    TriggerForm form;
    form.name = EditField1().Text();
    form.timing = PopupMenu2().Text();
    form.eventRow = PopupMenu3().ListIndex();
    form.event = PopupMenu3().Text();
    form.table = PopupMenu1().Text();
    const platform::Listbox &list = Listbox1();
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.CellCheck(row, 0))
            form.columns << list.Cell(row, 1);
    form.whenClause = EditField2().Text();
    form.statement = EditField3().Text();
    return form;
}

// The name of the file's trigger called `name` (letter case ignored, as SQLite compares), or
// empty when there is none.
QString CreateTrigger::nameInUse(SuperDatabaseClass &db, const QString &name)
{
    const platform::RecordSetRef found = db.SQLSelect(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name = ?1 COLLATE NOCASE"),
        {platform::DatabaseValue::fromText(name)});
    if (!found || found->BOF() || found->EOF_())
        return {};
    return found->IdxField(1).StringValue();
}

void CreateTrigger::Timer1_Action() { Label2().setText(TriggerSql::createStatement(form())); }

void CreateTrigger::refuse(const QString &reason)
{
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("There was an error creating your trigger.  Error message: ") + reason + u'.');
}

// What a Save found: the refusal to tell, or the trigger made and the list read again.
struct CreateTrigger::SaveOutcome {
    QString refusal;
    bool made = false;
    platform::RecordSetRef triggers;
};

// The name check, the statement and the list's reload, through `db` on any thread; the
// refusals in the order the user has always read them.
void CreateTrigger::save(SuperDatabaseClass &db, const QString &name, const QString &statement, const QString &listed,
                         SaveOutcome &outcome)
{
    // The statement's IF NOT EXISTS would pass over a taken name in silence.
    if (const QString taken = nameInUse(db, name); !taken.isEmpty()) {
        outcome.refusal = QStringLiteral("trigger ") + taken + QStringLiteral(" already exists");
        return;
    }
    // Text typed after the trigger's END would run as statements of their own.
    if (!platform::isSingleStatement(statement)) {
        outcome.refusal = QStringLiteral("the text holds more than the one CREATE TRIGGER statement");
        return;
    }
    db.SQLExecute(statement);
    if (db.errorcode() != 0) {
        outcome.refusal = db.errormessage();
        return;
    }
    outcome.made = true;
    outcome.triggers = TriggersPage::readTriggers(db, listed);
}

// Saves the statement of the form as it is now (not the last tick's preview, which may lag an
// edit by up to a second) and shows that same text in the preview. On a server the Save waits
// for its reply on a task, Save and Cancel off meanwhile (EditorSave).
void CreateTrigger::PushButton1_Action(platform::PushButton &)
{
    if (!parentwindow || !parentwindow->mySuperDb)
        return;
    Timer1_Action();
    MainWindowBase &window = *parentwindow;
    const QString name = EditField1().Text();
    const QString statement = Label2().Text();
    const QString listed = TriggersPage::of(window).PopupMenu8().Text();
    auto outcome = std::make_shared<SaveOutcome>();
    EditorSave::run(
        window, *this, {&PushButton1(), &PushButton2()},
        [name, statement, listed, outcome](SuperDatabaseClass &db) { save(db, name, statement, listed, *outcome); },
        [this, outcome](const QString &fault) { saved(*outcome, fault); });
}

void CreateTrigger::saved(const SaveOutcome &outcome, const QString &fault)
{
    if (!fault.isEmpty() || !outcome.made) {
        refuse(fault.isEmpty() ? outcome.refusal : fault);
        return;
    }
    if (parentwindow)
        TriggersPage::of(*parentwindow).showTriggers(outcome.triggers);
    Close();
}

bool CreateTrigger::Event_CancelClose(bool appQuitting) { return EditorSave::running(*this) && !appQuitting; }

void CreateTrigger::PushButton2_Action(platform::PushButton &)
{
    Module1::modalresponse = false;
    Close();
}
