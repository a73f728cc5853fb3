#pragma once
// The create-index dialog: an index on one field of the table shown on the Structure page.
// It lists the table's fields, proposes a name (table and field joined, blanks made "_") and
// asks whether duplicate entries are allowed; Okay starts the index task, whose completion
// closes the dialog. One dialog exists at a time; closing destroys it.
//
//   Shared() (built, filled) --Okay: no field--> message, stays open
//                            --Okay: pending field row--> the row is added instead, closed
//                            --Okay--> task runs --completion--> closed
//                            --Cancel--> closed
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

class MainWindowBase;
namespace platform {
class Label;
class PopupMenu;
class ProgressWheel;
class PushButton;
class TextField;
} // namespace platform

class createindexmodal : public platform::Window {
    Q_OBJECT
public:
    createindexmodal();
    // The one dialog: the open one, or a new one that has been filled (Event_Open has run).
    static createindexmodal &Shared();
    // The open dialog, or null: the index task's completion closes it.
    static createindexmodal *OpenDialog();

    // The CREATE INDEX statement for one field; every name goes through the identifier
    // quoting, and no IF NOT EXISTS, so a name already taken is reported by the database.
    static QString indexstatement(const QString &indexname, const QString &table, const QString &field, bool unique);
    // The proposed index name: the table and field names joined, each blank made "_".
    static QString proposedname(const QString &table, const QString &field);

    // The main window whose Structure page the dialog works for.
    QPointer<MainWindowBase> parentwindow;

    void Layout();
    void CreateControls();
    void _CreateControls0();

    platform::PopupMenu &PopupMenu1() const;         // field to index
    platform::TextField &EditField1() const;         // index name
    platform::Label &StaticText4() const;            // the table's name
    platform::PopupMenu &PopupMenu2() const;         // duplicate entries allowed or not
    platform::ProgressWheel &ProgressWheel1() const; // busy wheel
    platform::PushButton &PushButton3() const;       // Okay: create the index
    platform::PushButton &PushButton4() const;       // Cancel

    void PopupMenu1_Change(platform::PopupMenu &sender);
    void PopupMenu2_Change(platform::PopupMenu &sender);
    void PushButton3_Action(platform::PushButton &sender);
    void PushButton4_Action(platform::PushButton &sender);
    void Event_Open() override;
};
