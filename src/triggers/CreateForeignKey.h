#pragma once
// The create-foreign-key window: the primary-key table and key field, the foreign-key table
// and field, and which referential-integrity triggers to add. "Okay" rebuilds the foreign-key
// table with a named REFERENCES constraint (through the one shared table rebuild, so a
// failure leaves the table exactly as it was) and then creates the ticked triggers.
//
//   created --Open--> placed over its main window, both table lists filled
//     --Okay: a choice missing--> message, stays open
//     --Okay: rebuild fails-----> its reason, stays open, no trigger made
//     --Okay: rebuilt-----------> triggers made, trigger list reloaded, closed
//     --Cancel / Escape / close box--> closed, nothing written
//   On a server, between Okay and its outcome: Okay and Cancel off, the window kept open.
#include "platform/sqlite/RecordSet.h"
#include "platform/ui/Window.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <memory>

class MainWindowBase;
class SuperDatabaseClass;
struct ForeignKeyNames;
namespace platform {
class CheckBox;
class PopupMenu;
class PushButton;
class RadioButton;
} // namespace platform

class CreateForeignKey : public platform::Window {
public:
    CreateForeignKey();
    // The open create-foreign-key window, or a new one (created and opened) when none is open.
    static CreateForeignKey &Shared();

    // The main window whose database receives the foreign key.
    QPointer<MainWindowBase> parentwindow;

    void Layout();
    void CreateControls();
    void _CreateControls0();

    platform::PopupMenu &PopupMenu1() const;     // primary key side: table
    platform::PopupMenu &PopupMenu2() const;     // primary key side: field
    platform::PopupMenu &PopupMenu4() const;     // foreign key side: table
    platform::PopupMenu &PopupMenu5() const;     // foreign key side: field
    platform::CheckBox &CheckBox2() const;       // integrity on INSERT
    platform::CheckBox &CheckBox3() const;       // integrity on UPDATE
    platform::CheckBox &CheckBox4() const;       // integrity on DELETE
    platform::RadioButton &RadioButton1() const; // on DELETE: prevent while children exist
    platform::RadioButton &RadioButton2() const; // on DELETE: cascade
    platform::PushButton &PushButton1() const;   // Okay: create the triggers
    platform::PushButton &PushButton2() const;   // Cancel

    void PopupMenu1_Change(platform::PopupMenu &sender);
    void PopupMenu4_Change(platform::PopupMenu &sender);
    // "Okay": rebuild with the constraint, then the ticked triggers, reload, close.
    void PushButton1_Action(platform::PushButton &sender);
    void PushButton2_Action(platform::PushButton &sender);

    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;
    void loadtablenames();
    // The primary-key columns of the chosen primary-key table, the first chosen.
    void loadfieldnames1(const QString &table);
    // Every column of the chosen foreign-key table, none chosen.
    void loadfieldnames2(const QString &table);
    // A Save waiting for its server keeps the window open (a quit closes it all the same).
    bool Event_CancelClose(bool appQuitting) override;

private:
    struct SaveWork;
    void loadfieldnames(platform::PopupMenu &tables, platform::PopupMenu &fields, bool keysOnly);
    // Refills `fields` with the fields read (only the primary key's when `keysOnly`).
    static void showfieldnames(const platform::RecordSetRef &schema, platform::PopupMenu &fields, bool keysOnly);
    // Rebuilds the foreign-key table with the constraint. True when rebuilt; otherwise the
    // reason has been told and the table is as it was.
    static bool recreatethetablewithforeignkey(const std::shared_ptr<SuperDatabaseClass> &facade, const SaveWork &work);
    // The NOT NULL flag of the foreign-key column; false when the column is not found.
    static bool foreignFieldFound(SuperDatabaseClass &db, const ForeignKeyNames &names, bool &notNull);
    // Sends one trigger statement by the window's transaction rule; tells a failure.
    static void executeTriggerStatement(SuperDatabaseClass &db, const SaveWork &work, const QString &statement);
    // The Save's server work, on any thread.
    static void save(const std::shared_ptr<SuperDatabaseClass> &facade, SaveWork &work);
    // The Save's outcome shown: the messages told, then the list reloaded and the window closed
    // when the table was rebuilt.
    void saved(const SaveWork &work, const QStringList &told, const QString &fault);
};
