#pragma once
// The SQL dump options window: which tables of the main window in Module1::pwindow an SQL dump
// is to cover (all ticked at first) and five statement options. Okay stores a new ExportClass
// in ImportExportModule::currentexport (the ticked names from index 1 of its tablenames) and
// answers True through Module1::modalresponse; Cancel, Escape and the close box answer False
// and leave currentexport alone.
//
//   built (controls' Open, then Event_Open: list filled, height set) --ShowModal--> modal
//        --Okay / Cancel / Escape / close box--> answered, closed
//
// Build one per use, so every showing starts with every table ticked and the options in their
// initial states. Its height follows the number of tables, up to the main window's height.
#include "dialogs/GenericDialog.h"

class MainWindowBase;
namespace platform {
class Canvas;
class CheckBox;
class Graphics;
class Listbox;
} // namespace platform

class ExportQuorDump final : public GenericDialog {
    Q_OBJECT
public:
    ExportQuorDump();

    // The height for `tableCount` tables under a main window `mainWindowHeight` high: 16 per
    // row plus 65, at least 215 and at most the main window's height.
    static int heightFor(int tableCount, int mainWindowHeight);

    QPointer<MainWindowBase> parentwindow; // the main window whose tables are listed

    void Layout();
    void CreateControls();
    void _CreateControls0();

    platform::Listbox &ListBox1() const;       // tables to dump, each with its check box
    platform::CheckBox &CheckBox1() const;     // "Add Drop Table Command"
    platform::CheckBox &CheckBox2() const;     // "Add Create Table Command"
    platform::CheckBox &CheckBox3() const;     // "Include Table Content"
    platform::Canvas &Canvas24() const;        // uncheck all tables
    platform::Canvas &Canvas25() const;        // check all tables
    platform::CheckBox &CheckBox4() const;     // "Run Externally"
    platform::PushButton &PushButton1() const; // Okay: write the dump
    platform::PushButton &PushButton2() const; // Cancel
    platform::CheckBox &CheckBox5() const;     // "Show Summary"

    bool ListBox1_CellBackgroundPaint(platform::Listbox &list, platform::Graphics &g, int row, int column);
    void ListBox1_Open(platform::Control &list);
    void Canvas24_MouseUp(platform::Canvas &canvas, int x, int y);
    bool Canvas24_MouseDown(platform::Canvas &canvas, int x, int y);
    void Canvas24_Open(platform::Control &canvas);
    void Canvas25_MouseUp(platform::Canvas &canvas, int x, int y);
    bool Canvas25_MouseDown(platform::Canvas &canvas, int x, int y);
    void Canvas25_Open(platform::Control &canvas);
    void PushButton1_Action(platform::PushButton &button);
    void PushButton2_Action(platform::PushButton &button);
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;

protected:
    DialogAnswer cancelAnswer() const override { return DialogAnswer{}; }

private:
    void createListBox1();
    void createPictureButtons();
    void checkAllRows(bool checked);
    platform::CheckBox &checkBoxNamed(const char *name) const;
};
