// What the create-foreign-key window does: placement, table and field lists, keys, and the
// "Okay" command with its table rebuild and referential-integrity triggers.
#include "triggers/CreateForeignKey.h"

#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/ui/UI.h"
#include "facadework/FacadeRead.h"
#include "schema/RecordedRebuild.h"
#include "schema/TableRebuild.h"
#include "triggers/ChosenTableFields.h"
#include "triggers/EditorSave.h"
#include "triggers/ForeignKeyDefinition.h"
#include "triggers/ForeignKeyTriggers.h"
#include "triggers/TriggersPage.h"
#include "schema/StructuralTasks.h"

CreateForeignKey::CreateForeignKey()
{
    Layout();
    CreateControls();
}

CreateForeignKey &CreateForeignKey::Shared()
{
    CreateForeignKey &window = platform::SharedInstance<CreateForeignKey>();
    if (!window.IsOpen())
        window.Open();
    return window;
}

void CreateForeignKey::Event_Open()
{
    parentwindow = Module1::pwindow;
    if (!parentwindow)
        throw platform::NilObjectException();
    setLeft(int(parentwindow->Left() + parentwindow->Width() / 2.0 - Width() / 2.0));
    setTop(parentwindow->Top());
    loadtablenames();
}

bool CreateForeignKey::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27)))
        PushButton2().Push();
    else if (key == QString(QChar(13)) || key == QString(QChar(3)))
        PushButton1().Push();
    return false;
}

void CreateForeignKey::loadtablenames()
{
    const auto &tables = parentwindow->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    for (int i = 1; i <= tables.ListCount() - 1; ++i) {
        PopupMenu1().AddRow(tables.List(i));
        PopupMenu4().AddRow(tables.List(i));
    }
}

void CreateForeignKey::loadfieldnames(platform::PopupMenu &tables, platform::PopupMenu &fields, bool keysOnly)
{
    if (!parentwindow || !parentwindow->mySuperDb)
        return;
    ChosenTableFields::read(*parentwindow, tables, [&fields, keysOnly](const platform::RecordSetRef &schema) {
        showfieldnames(schema, fields, keysOnly);
    });
}

void CreateForeignKey::showfieldnames(const platform::RecordSetRef &schema, platform::PopupMenu &fields, bool keysOnly)
{
    if (!schema || schema->BOF() || schema->EOF_())
        return;
    fields.DeleteAllRows();
    for (; !schema->EOF_(); schema->MoveNext()) {
        if (keysOnly && schema->IdxField(3).IntegerValue() != 1)
            continue;
        fields.AddRow(schema->IdxField(1).StringValue());
        if (keysOnly)
            fields.setListIndex(0);
    }
}

void CreateForeignKey::loadfieldnames1(const QString &table)
{
    if (!table.isEmpty())
        loadfieldnames(PopupMenu1(), PopupMenu2(), true);
}

void CreateForeignKey::loadfieldnames2(const QString &table)
{
    if (!table.isEmpty())
        loadfieldnames(PopupMenu4(), PopupMenu5(), false);
}

void CreateForeignKey::PopupMenu1_Change(platform::PopupMenu &sender) { loadfieldnames1(sender.Text()); }
void CreateForeignKey::PopupMenu4_Change(platform::PopupMenu &sender) { loadfieldnames2(sender.Text()); }

void CreateForeignKey::PushButton2_Action(platform::PushButton &)
{
    Module1::modalresponse = false;
    Close();
}

// What the foreign key's Save needs and finds: the names, the choices, the messages to tell in
// their order, whether the table was rebuilt and the trigger list read again.
struct CreateForeignKey::SaveWork {
    ForeignKeyNames names;
    QString constraint;
    bool cascade = false;
    bool onInsert = false;
    bool onUpdate = false;
    bool onDelete = false;
    bool preventDelete = false;
    QString listed; // the Triggers page's filter
    std::function<void(const QString &)> tell;
    bool rebuilt = false;
    platform::RecordSetRef triggers;
};

// The table is rebuilt by the shared rebuild: in a savepoint, rows copied with their rowids,
// indexes and triggers recreated and the foreign keys checked, so rows that break the new key
// undo the whole rebuild and the user is told why.
bool CreateForeignKey::recreatethetablewithforeignkey(const std::shared_ptr<SuperDatabaseClass> &facade,
                                                      const SaveWork &work)
{
    const ForeignKeyNames &names = work.names;
    const platform::RecordSetRef stored =
        facade->SQLSelect(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ") +
                          platform::quoteLiteral(names.foreignTable));
    if (!stored || stored->BOF() || stored->EOF_()) {
        work.tell(QStringLiteral("Could not find the CREATE TABLE syntax for the foreign key table."));
        return false;
    }
    // Every byte kept: names stored in bytes that are no UTF-8 are written back as they are.
    const QString createTable = platform::storedText(stored->IdxField(1).NativeValue());
    // A field takes one reference: a second clause would stack on the first.
    if (const QString existing = ForeignKeyDefinition::existingReference(createTable, names.foreignField);
        !existing.isEmpty()) {
        work.tell(QStringLiteral("The field ") + names.foreignField + QStringLiteral(" of the table ") +
                  names.foreignTable + QStringLiteral(" already has a foreign key: ") + existing +
                  QStringLiteral(".  Remove it first; no second one was added."));
        return false;
    }
    const QString body = ForeignKeyDefinition::withReference(
        createTable, names.foreignField, {work.constraint, names.primaryTable, names.primaryField, work.cascade});
    if (body.isEmpty()) {
        work.tell(QStringLiteral("Could not find a proper CREATE TABLE syntax for the foreign key table."));
        return false;
    }
    const RecordedRebuild::Outcome rebuilt =
        RecordedRebuild::run(facade, {{names.foreignTable, body, TableRebuildPlan::Copy::ByName, {}}}, {}, nullptr);
    if (!rebuilt.failure.isEmpty()) {
        work.tell(rebuilt.failure);
        return false;
    }
    if (!rebuilt.othersWords.isEmpty())
        work.tell(QStringLiteral("SQLite changed other rows with it: %1.").arg(rebuilt.othersWords));
    return true;
}

bool CreateForeignKey::foreignFieldFound(SuperDatabaseClass &db, const ForeignKeyNames &names, bool &notNull)
{
    const platform::RecordSetRef schema = db.fieldschema(names.foreignTable);
    if (!schema)
        return false;
    for (; !schema->EOF_(); schema->MoveNext())
        if (schema->IdxField(1).StringValue().compare(names.foreignField, Qt::CaseInsensitive) == 0) {
            notNull = schema->IdxField(4).BooleanValue();
            return true;
        }
    return false;
}

// The facade's transaction rule does the rest: in manual-commit mode with no transaction
// open it begins one first and marks the window as in a transaction.
void CreateForeignKey::executeTriggerStatement(SuperDatabaseClass &db, const SaveWork &work, const QString &statement)
{
    db.SQLExecute(statement);
    if (db.errorcode() != 0)
        work.tell(db.errormessage());
}

// The rebuild, the ticked triggers and the list's reload, through the facade on any thread.
void CreateForeignKey::save(const std::shared_ptr<SuperDatabaseClass> &facade, SaveWork &work)
{
    // A refusal has said why in its own message: a second box would only repeat it.
    if (!recreatethetablewithforeignkey(facade, work))
        return;
    work.rebuilt = true;
    SuperDatabaseClass &db = *facade;
    using Kind = ForeignKeyTriggers::Kind;
    bool notNull = false;
    const bool found = foreignFieldFound(db, work.names, notNull);
    // A NULL key passes the checks, as it passes the constraint: the guard is needed exactly
    // when the column may hold NULL.
    if (work.onInsert && found)
        executeTriggerStatement(db, work, ForeignKeyTriggers::statement(Kind::Insert, work.names, !notNull));
    if (work.onUpdate && found)
        executeTriggerStatement(db, work, ForeignKeyTriggers::statement(Kind::Update, work.names, !notNull));
    if (work.onDelete)
        executeTriggerStatement(db, work,
                                ForeignKeyTriggers::statement(
                                    work.preventDelete ? Kind::DeletePrevent : Kind::DeleteCascade, work.names, false));
    work.triggers = TriggersPage::readTriggers(db, work.listed);
}

// On a server the Save waits for its replies on a task, Okay and Cancel off meanwhile, and the
// messages are told when they are in, in the order they came (EditorSave).
void CreateForeignKey::PushButton1_Action(platform::PushButton &)
{
    for (platform::PopupMenu *popup : {&PopupMenu1(), &PopupMenu2(), &PopupMenu4(), &PopupMenu5()})
        if (popup->ListIndex() < 0) {
            platform::ui().MsgBox(QStringLiteral("Please check your table names and field names..."));
            return;
        }
    if (!parentwindow || !parentwindow->mySuperDb)
        return;
    MainWindowBase &window = *parentwindow;
    if (StructuralTasks::of(window).structuraltaskrunning()) {
        platform::ui().MsgBox(QStringLiteral("Please wait until the table change in progress has finished."));
        return;
    }
    auto work = std::make_shared<SaveWork>();
    work->names = {PopupMenu1().Text(), PopupMenu2().Text(), PopupMenu4().Text(), PopupMenu5().Text()};
    work->constraint = QStringLiteral("fk_") + work->names.primaryTable + QStringLiteral("_id");
    work->cascade = RadioButton2().Value();
    work->onInsert = CheckBox2().Value();
    work->onUpdate = CheckBox3().Value();
    work->onDelete = CheckBox4().Value();
    work->preventDelete = RadioButton1().Value();
    work->listed = TriggersPage::of(window).PopupMenu8().Text();
    // A local file tells each message as it comes; a server's wait for the end of the Save.
    auto told = std::make_shared<QStringList>();
    if (FacadeRead::offUiThread(window))
        work->tell = [told](const QString &message) { *told << message; };
    else
        work->tell = [](const QString &message) { platform::ui().MsgBox(message); };
    const std::shared_ptr<SuperDatabaseClass> facade = window.mySuperDb;
    EditorSave::run(
        window, *this, {&PushButton1(), &PushButton2()}, [facade, work](SuperDatabaseClass &) { save(facade, *work); },
        [this, work, told](const QString &fault) { saved(*work, *told, fault); });
}

void CreateForeignKey::saved(const SaveWork &work, const QStringList &told, const QString &fault)
{
    for (const QString &message : told)
        platform::ui().MsgBox(message);
    if (!fault.isEmpty()) {
        platform::ui().MsgBox(fault);
        return;
    }
    if (!work.rebuilt)
        return;
    if (parentwindow)
        TriggersPage::of(*parentwindow).showTriggers(work.triggers);
    Close();
}

bool CreateForeignKey::Event_CancelClose(bool appQuitting) { return EditorSave::running(*this) && !appQuitting; }
