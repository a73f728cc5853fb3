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
#include "tasks/FacadeRebuildConnection.h"
#include "tasks/TableRebuild.h"
#include "triggers/ChosenTableFields.h"
#include "triggers/ForeignKeyDefinition.h"
#include "triggers/ForeignKeyTriggers.h"
#include "triggers/TriggersPage.h"
#include "tasks/StructuralTasks.h"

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

// The table is rebuilt by the shared rebuild: in a savepoint, rows copied with their rowids,
// indexes and triggers recreated and the foreign keys checked, so rows that break the new key
// undo the whole rebuild and the user is told why.
bool CreateForeignKey::recreatethetablewithforeignkey(const QString &pktable, const QString &pkfield,
                                                      const QString &fktable, const QString &fkfield,
                                                      const QString &constraintname, bool cascade)
{
    MainWindowBase &window = *parentwindow;
    if (StructuralTasks::of(window).structuraltaskrunning()) {
        platform::ui().MsgBox(QStringLiteral("Please wait until the table change in progress has finished."));
        return false;
    }
    SuperDatabaseClass &db = *window.mySuperDb;
    const platform::RecordSetRef stored =
        db.SQLSelect(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ") +
                     platform::quoteLiteral(fktable));
    if (!stored || stored->BOF() || stored->EOF_()) {
        platform::ui().MsgBox(QStringLiteral("Could not find the CREATE TABLE syntax for the foreign key table."));
        return false;
    }
    // Every byte kept: names stored in bytes that are no UTF-8 are written back as they are.
    const QString createTable = platform::storedText(stored->IdxField(1).NativeValue());
    // A field takes one reference: a second clause would stack on the first.
    if (const QString existing = ForeignKeyDefinition::existingReference(createTable, fkfield); !existing.isEmpty()) {
        platform::ui().MsgBox(QStringLiteral("The field ") + fkfield + QStringLiteral(" of the table ") + fktable +
                              QStringLiteral(" already has a foreign key: ") + existing +
                              QStringLiteral(".  Remove it first; no second one was added."));
        return false;
    }
    const QString body =
        ForeignKeyDefinition::withReference(createTable, fkfield, {constraintname, pktable, pkfield, cascade});
    if (body.isEmpty()) {
        platform::ui().MsgBox(QStringLiteral("Could not find a proper CREATE TABLE syntax for the foreign key table."));
        return false;
    }
    FacadeRebuildConnection connection(window.mySuperDb);
    const QString failure = TableRebuild::run(connection, {fktable, body, TableRebuildPlan::Copy::ByName, {}});
    if (!failure.isEmpty()) {
        platform::ui().MsgBox(failure);
        return false;
    }
    return true;
}

bool CreateForeignKey::foreignFieldFound(const ForeignKeyNames &names, bool &notNull) const
{
    const platform::RecordSetRef schema = parentwindow->mySuperDb->fieldschema(names.foreignTable);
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
void CreateForeignKey::executeTriggerStatement(const QString &statement)
{
    SuperDatabaseClass &db = *parentwindow->mySuperDb;
    db.SQLExecute(statement);
    if (db.errorcode() != 0)
        platform::ui().MsgBox(db.errormessage());
}

void CreateForeignKey::PushButton1_Action(platform::PushButton &)
{
    for (platform::PopupMenu *popup : {&PopupMenu1(), &PopupMenu2(), &PopupMenu4(), &PopupMenu5()})
        if (popup->ListIndex() < 0) {
            platform::ui().MsgBox(QStringLiteral("Please check your table names and field names..."));
            return;
        }
    const ForeignKeyNames names{PopupMenu1().Text(), PopupMenu2().Text(), PopupMenu4().Text(), PopupMenu5().Text()};
    const QString constraint = QStringLiteral("fk_") + names.primaryTable + QStringLiteral("_id");
    // A refusal has said why in its own message: a second box would only repeat it.
    if (!recreatethetablewithforeignkey(names.primaryTable, names.primaryField, names.foreignTable, names.foreignField,
                                        constraint, RadioButton2().Value()))
        return;
    using Kind = ForeignKeyTriggers::Kind;
    bool notNull = false;
    const bool found = foreignFieldFound(names, notNull);
    // A NULL key passes the checks, as it passes the constraint: the guard is needed exactly
    // when the column may hold NULL.
    if (CheckBox2().Value() && found)
        executeTriggerStatement(ForeignKeyTriggers::statement(Kind::Insert, names, !notNull));
    if (CheckBox3().Value() && found)
        executeTriggerStatement(ForeignKeyTriggers::statement(Kind::Update, names, !notNull));
    if (CheckBox4().Value())
        executeTriggerStatement(ForeignKeyTriggers::statement(
            RadioButton1().Value() ? Kind::DeletePrevent : Kind::DeleteCascade, names, false));
    TriggersPage &page = TriggersPage::of(*parentwindow);
    page.loadforeignkeys(page.PopupMenu8().Text());
    Close();
}
