#pragma once
// The relationships window: a table and a field on a "From:" side and on a "To:" side of one
// main window's database, whether each field belongs to its table's primary key, and a
// description. "Okay" has no action: nothing is stored. The field lists come from the
// database facade's field schema (PRAGMA table_info on a local file, the server's own answer
// for its tables on a cubeSQL connection), with the primary-key fields tagged "primary".
//
//   Shared() --Open: placed over Module1::pwindow, both table lists filled,
//              edit mode (the main window's relationshiptask "edit"): the form filled from the trigger list's
//              selected row--> windowopen
//   windowopen --table chosen--> that side's field list reloaded
//              --field chosen--> that side's "Is Primary Key:" reads Yes / No
//              --Cancel / Escape--> closed
//
// The Edit menu acts on the description only after it has had the keyboard focus (isfocus).
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

class MainWindowBase;
namespace platform {
class Control;
class GroupBox;
class Label;
class PopupMenu;
class PushButton;
class TextArea;
} // namespace platform

class CreateRelationshipWin : public platform::Window {
public:
    CreateRelationshipWin();
    // The open relationships window, or a new one (created and opened) when none is open.
    static CreateRelationshipWin &Shared();

    // The control the Edit commands act on: the description, once it has had the focus.
    QPointer<platform::Control> isfocus;
    // The main window whose tables are listed.
    QPointer<MainWindowBase> parentwindow;
    // False until the opening has filled the form; the table popups load nothing before.
    bool windowopen = false;

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();

    platform::GroupBox &GroupBox2() const;     // "From:" side
    platform::PopupMenu &PopupMenu1() const;   // From: table
    platform::PopupMenu &PopupMenu2() const;   // From: field
    platform::Label &StaticText11() const;     // From: whether the field is a primary key
    platform::GroupBox &GroupBox1() const;     // "To:" side
    platform::Label &StaticText12() const;     // To: whether the field is a primary key
    platform::PopupMenu &PopupMenu4() const;   // To: table
    platform::PopupMenu &PopupMenu5() const;   // To: field
    platform::Label &StaticText9() const;      // "Record New Relationship" heading
    platform::PushButton &PushButton1() const; // Okay: record it
    platform::PushButton &PushButton2() const; // Cancel
    platform::GroupBox &GroupBox3() const;     // "Description:" box
    platform::TextArea &EditField1() const;    // description

    void PopupMenu1_Change(platform::PopupMenu &sender);
    void PopupMenu2_Change(platform::PopupMenu &sender);
    void PopupMenu4_Change(platform::PopupMenu &sender);
    void PopupMenu5_Change(platform::PopupMenu &sender);
    void PushButton2_Action(platform::PushButton &sender);

    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;

    bool _EditClear_Action();
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditPaste_Action();
    bool _EditSelectAll_Action();

    void loadfieldnames1(const QString &table);
    void loadfieldnames2(const QString &table);
    void loadtablenames();

    // A main window's relationship task: "edit" (letter case ignored) opens the window filled
    // from the selected row of that window's trigger list. Empty for a new window; nothing in
    // the program sets it.
    static QString relationshiptask(const MainWindowBase &window);
    static void setrelationshiptask(MainWindowBase &window, const QString &task);

private:
    void loadfieldnames(const QString &table, platform::PopupMenu &fields);
    void prefillFromSelectedRow();
    bool describing() const;
};
