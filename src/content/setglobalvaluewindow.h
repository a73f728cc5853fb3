#pragma once
// The set-global-value dialog: the user picks a column of the shown table, the rows (all that
// the last load selected, or only the grid's selected ones), a value and a method (replace,
// put before, put after), and "Okay" hands them to the main window's setglobalvalue, which
// writes the records in one transaction, updates the grid and drives this dialog's progress
// bar. The dialog itself validates and writes nothing.
//
//   closed --Shared()--> open (column popup filled from the search row's field list)
//   open --Okay--> writing (progress bar shown, buttons and keys idle; the rows are written on
//                  a task) --the task's completion: finishwriting--> closed
//   open --Cancel/Escape--> closed
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

class MainWindowBase;
namespace platform {
class CheckBox;
class GroupBox;
class Label;
class PopupMenu;
class ProgressBar;
class PushButton;
class RadioButton;
class TextArea;
} // namespace platform

class setglobalvaluewindow : public platform::Window {
    Q_OBJECT
public:
    setglobalvaluewindow();
    // The shared instance: the open one, or a new one (reads Module1::pwindow when it opens).
    static setglobalvaluewindow &Shared();
    // The open instance, or null when none is open (never creates one).
    static setglobalvaluewindow *Current();

    QPointer<MainWindowBase> parentwindow;
    // True from Okay until the writing has ended.
    bool writing = false;
    // Hides the progress bar and closes the sheet, once the rows are written.
    void finishwriting();

    void Layout();
    void CreateControls();
    void _CreateControls0();
    platform::GroupBox &GroupBox1() const;       // rows to set: all or selected
    platform::RadioButton &RadioButton1() const; // "All Rows in Listbox"
    platform::RadioButton &RadioButton2() const; // "Only Selected Rows"
    platform::PopupMenu &PopupMenu1() const;     // column to set
    platform::Label &StaticText1() const;        // "Column:" caption
    platform::TextArea &EditField1() const;      // the value
    platform::Label &StaticText2() const;        // "Value:" caption
    platform::ProgressBar &ProgressBar1() const; // rows written so far
    platform::Label &StaticText3() const;        // "Rows:" caption
    platform::Label &StaticText4() const;        // "Method:" caption
    platform::GroupBox &GroupBox2() const;       // how the value is written
    platform::RadioButton &RadioButton3() const; // "Replace"
    platform::RadioButton &RadioButton4() const; // "Append Start"
    platform::RadioButton &RadioButton5() const; // "Append End"
    platform::CheckBox &CheckBox1() const;       // "Insert carriage return" between old and new text
    platform::Label &StaticText5() const;        // many-records warning
    platform::PushButton &PushButton1() const;   // Okay: write the value
    platform::PushButton &PushButton2() const;   // Cancel

    void RadioButton3_Action(platform::RadioButton &button);
    void RadioButton4_Action(platform::RadioButton &button);
    void RadioButton5_Action(platform::RadioButton &button);
    void PushButton1_Action(platform::PushButton &button);
    void PushButton2_Action(platform::PushButton &button);
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;

private:
    void createRadio(const char *name, int left, int top, int width, const char *caption, bool on,
                     platform::Control &group);
    void createLabel(const char *name, int left, int top, int width, int height, const char *text);
};
