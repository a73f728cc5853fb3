#pragma once
// The create-trigger window: a form for one CREATE TRIGGER statement on the database of a
// main window (table or view, name, timing, event, UPDATE OF columns, WHEN clause, statement),
// with a preview that follows each change of the form and "Save" / "Cancel".
//
//   created (empty form, preview "...") --Open--> placed over its main window, tables listed
//     --Save ok--> closed        --Save fails--> message, stays open with the form as typed
//     (on a server, between the Save and its outcome: Save and Cancel off, the window kept open)
//     --Cancel / Escape / close box--> closed, nothing written
#include "platform/sqlite/RecordSet.h"
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

#include <memory>

class MainWindowBase;
class SuperDatabaseClass;
struct TriggerForm;
namespace platform {
class GroupBox;
class Graphics;
class Label;
class Listbox;
class PopupMenu;
class PushButton;
class TextArea;
class TextField;
class Timer;
} // namespace platform

class CreateTrigger : public platform::Window {
    Q_OBJECT
public:
    CreateTrigger();
    ~CreateTrigger() override;
    // The open create-trigger window, or a new one (created and opened) when none is open.
    static CreateTrigger &Shared();

    // The main window whose database receives the trigger.
    QPointer<MainWindowBase> parentwindow;

    void Layout();
    void CreateControls();
    void _CreateControls0();

    platform::PopupMenu &PopupMenu1() const;   // table or view
    platform::TextField &EditField1() const;   // trigger name
    platform::PopupMenu &PopupMenu2() const;   // timing: BEFORE / AFTER / INSTEAD OF
    platform::PopupMenu &PopupMenu3() const;   // event: DELETE / INSERT / UPDATE ...
    platform::Listbox &Listbox1() const;       // columns for UPDATE OF
    platform::TextArea &EditField2() const;    // WHEN clause
    platform::TextArea &EditField3() const;    // trigger body
    platform::Label &StaticText11() const;     // "ON CONFLICT Clause" caption
    platform::TextArea &EditField4() const;    // ON CONFLICT clause
    platform::Label &Label2() const;           // the CREATE TRIGGER statement as it stands
    platform::Timer &Timer1() const;           // refreshes the statement
    platform::PushButton &PushButton1() const; // Save
    platform::PushButton &PushButton2() const; // Cancel

    void PopupMenu1_Change(platform::PopupMenu &sender);
    void PopupMenu2_Change(platform::PopupMenu &sender);
    void PopupMenu3_Change(platform::PopupMenu &sender);
    bool Listbox1_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column);
    void Listbox1_Open(platform::Control &sender);
    void Timer1_Action();
    void PushButton1_Action(platform::PushButton &sender);
    void PushButton2_Action(platform::PushButton &sender);

    void Event_Open() override;
    // A Save waiting for its server keeps the window open (a quit closes it all the same).
    bool Event_CancelClose(bool appQuitting) override;
    bool Event_KeyDown(const QString &key) override;
    // Lists the main window's tables, then "-" and its views when it has any.
    void loadtablenames();
    // Lists the columns of the chosen table or view, unticked; keeps the rows when the
    // database reports none.
    void loadfieldnames(const QString &name);
    // Refills the column list with the fields read (a table without any leaves it as it was).
    void showfieldnames(const platform::RecordSetRef &schema);
    // The form as the statement builder reads it.
    TriggerForm form() const;

private:
    struct SaveOutcome;
    static QString nameInUse(class SuperDatabaseClass &db, const QString &name);
    static void save(SuperDatabaseClass &db, const QString &name, const QString &statement, const QString &listed,
                     SaveOutcome &outcome);
    // The Save's outcome shown: the refusal, or the list reloaded and the window closed.
    void saved(const SaveOutcome &outcome, const QString &fault);
    void createControl(const struct CreateTriggerControlSpec &spec);
    // Shows the ON CONFLICT label and field for the event chosen, hides them for the others.
    void showeventcontrols();
    // Beeps and tells why the trigger was not created.
    void refuse(const QString &reason);
    std::unique_ptr<platform::Timer> timer1_;
};
