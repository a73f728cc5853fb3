#pragma once
// The create-view sheet: shown within a main window, it takes a view name and the SELECT
// behind it and, on Save, creates the view in that window's database and lists it in the
// window's view chooser. One sheet exists at a time (Shared), for whichever window showed it
// last; Save after success and Cancel close it, and closing destroys it.
//
//   Shared() (built, Open run) --caller sets parentwindow, name, SELECT; ShowWithin-->
//   open --Save refused (taken/empty name, no SELECT, database error)--> open
//        --Save created the view / Cancel / Escape--> closed
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

#include <cstdint>

class MainWindowBase;
namespace platform {
class Canvas;
class Label;
class PushButton;
class Separator;
class TextArea;
class TextField;
} // namespace platform

class NewViewEditorSheet : public platform::Window {
    Q_OBJECT
public:
    NewViewEditorSheet();
    // The one sheet: the open one, or a new one that has run its Open handler.
    static NewViewEditorSheet &Shared();

    // The pointer's screen position at the grip's last applied step.
    int64_t startx = 0;
    int64_t starty = 0;
    // The main window whose database Save writes to and whose chooser lists the new view.
    QPointer<MainWindowBase> parentwindow;

    void Layout();
    void CreateControls();
    void _CreateControls0();

    platform::TextArea &EditField1() const;    // the view's SELECT
    platform::TextField &EditField2() const;   // view name
    platform::Label &StaticText1() const;      // name caption
    platform::Label &StaticText2() const;      // explanation above the SELECT
    platform::Separator &Line1() const;        // separator
    platform::Canvas &Canvas1() const;         // resize grip
    platform::PushButton &PushButton1() const; // Save
    platform::PushButton &PushButton2() const; // Cancel

    bool EditField1_KeyDown(platform::TextArea &sender, const QString &key);
    void EditField1_TextChange(platform::TextArea &sender);
    void EditField1_GotFocus(platform::Control &sender);
    void Canvas1_MouseDrag(platform::Canvas &sender, int x, int y);
    bool Canvas1_MouseDown(platform::Canvas &sender, int x, int y);
    void PushButton1_Action(platform::PushButton &sender);
    void PushButton2_Action(platform::PushButton &sender);

    // Binds the sheet's own Cut, Copy and Paste (on the SELECT text) to the menu items.
    static void AddMenuHandlers(platform::Window &window);
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();

    void showcanvas();
    void showeditfield();
    // Fits the sheet's height to the SELECT text it opened with.
    void resetwindowheight();

private:
    static QString createStatement(const QString &name, const QString &select);
    // The refusal message of a name or SELECT that cannot be saved; empty when both can.
    QString refusalOf(const QString &name, const QString &select) const;
};
