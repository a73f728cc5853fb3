#pragma once
// The Preferences window ("Application Preferences"): five pages of settings of Prefsmodule,
// the saved server connections among them. It has no OK button: each control writes its
// setting as soon as it changes (some also write the file at once); closing the window writes
// the file and gives the open main windows' content grids the chosen font, size and height.
//
//   created (windowopen false) --Event_Open: centre, loadcontrols--> open (windowopen true)
//        --close box / File > Close Window--> Event_Close: save, refresh grids --> gone
//
// There is at most one: Shared() returns the open window or makes a new one. While the
// controls are filled from the settings, ten handlers (marked in PreferencesControls.cpp) do
// nothing until windowopen is set, and the default-column handlers store nothing until the
// seven controls of that group are all filled, so loading never writes back a half-read row.
#include "platform/Window.h"

#include <cstdint>

namespace platform {
class Canvas;
class CheckBox;
class Graphics;
class GroupBox;
class Label;
class Listbox;
class PopupMenu;
class TabPanel;
class TextField;
class UpDownArrows;
} // namespace platform

class Preferences : public platform::Window {
    Q_OBJECT
public:
    Preferences();
    ~Preferences() override;
    // The shared instance: the open Preferences window, or a new one.
    static Preferences &Shared();

    // Row of ListBox1 last clicked (from 0): the row a drag moves.
    int64_t lastrowclicked = 0;
    // True once Event_Open has filled the controls.
    bool windowopen = false;
    // Set when the user picked a Boolean format other than the stored one.
    bool ChangedBooleanFormat = false;

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();

    // ---- control accessors (each looks the control up by its name) ----
    platform::TabPanel &TabPanel1() const;
    platform::Label &StaticText12() const;
    platform::TextField &EditField3() const;
    platform::UpDownArrows &UpDownArrows1() const;
    platform::Label &StaticText13() const;
    platform::TextField &EditField4() const;
    platform::Label &StaticText14() const;
    platform::Label &StaticText15() const;
    platform::PopupMenu &PopupMenu7() const;
    platform::TextField &EditField5() const;
    platform::Label &StaticText16() const;
    platform::Label &StaticText17() const;
    platform::CheckBox &CheckBox7() const;
    platform::TextField &EditField6() const;
    platform::Label &StaticText18() const;
    platform::CheckBox &CheckBox8() const;
    platform::Label &StaticText19() const;
    platform::CheckBox &CheckBox9() const;
    platform::Label &StaticText20() const;
    platform::PopupMenu &PopupMenu6() const;
    platform::Label &StaticText11() const;
    platform::PopupMenu &PopupMenu5() const;
    platform::Label &StaticText10() const;
    platform::CheckBox &CheckBox6() const;
    platform::CheckBox &CheckBox2() const;
    platform::CheckBox &CheckBox1() const;
    platform::PopupMenu &PopupMenu1() const;
    platform::Label &StaticText1() const;
    platform::Label &StaticText8() const;
    platform::Label &StaticText9() const;
    platform::PopupMenu &PopupMenu3() const;
    platform::PopupMenu &PopupMenu4() const;
    platform::Label &StaticText3() const;
    platform::TextField &EditField2() const;
    platform::Label &StaticText4() const;
    platform::Canvas &Canvas1() const;
    platform::Canvas &Canvas2() const;
    platform::Canvas &Canvas3() const;
    platform::Label &StaticText5() const;
    platform::Listbox &ListBox1() const;
    platform::Label &StaticText22() const;
    platform::PopupMenu &PopupMenu8() const;
    platform::CheckBox &CheckBox12() const;
    platform::GroupBox &GroupBox1() const;
    platform::CheckBox &CheckBox4() const;
    platform::CheckBox &CheckBox5() const;
    platform::Label &StaticText2() const;
    platform::TextField &EditField1() const;
    platform::CheckBox &CheckBox13() const;
    platform::CheckBox &CheckBox11() const;
    platform::GroupBox &GroupBox2() const;
    platform::Label &Label1() const;
    platform::Label &Label2() const;
    platform::Label &Label3() const;
    platform::CheckBox &CheckBox10() const;
    platform::PopupMenu &PopupMenu9() const;
    platform::TextField &TextSizeEdit() const;
    platform::TextField &RowHeightEdit() const;
    platform::Label &StaticText21() const;
    platform::Label &StaticText111() const;
    platform::PopupMenu &PopupMenu10() const;

    // ---- handlers: general, search defaults, custom query ----
    void EditField3_TextChange(platform::TextField &sender);
    void UpDownArrows1_Up(platform::UpDownArrows &sender);
    void UpDownArrows1_Down(platform::UpDownArrows &sender);
    void PopupMenu6_Change(platform::PopupMenu &sender);
    void PopupMenu5_Change(platform::PopupMenu &sender);
    void CheckBox6_Action(platform::CheckBox &sender);
    void CheckBox2_Action(platform::CheckBox &sender);
    void CheckBox1_Action(platform::CheckBox &sender);
    void PopupMenu1_Change(platform::PopupMenu &sender);
    void PopupMenu3_Change(platform::PopupMenu &sender);
    void PopupMenu4_Change(platform::PopupMenu &sender);
    void EditField2_TextChange(platform::TextField &sender);
    // ---- handlers: default column of new tables ----
    void EditField4_TextChange(platform::TextField &sender);
    void PopupMenu7_Change(platform::PopupMenu &sender);
    void EditField5_LostFocus(platform::TextField &sender);
    void CheckBox7_Action(platform::CheckBox &sender);
    void EditField6_LostFocus(platform::TextField &sender);
    void CheckBox8_Action(platform::CheckBox &sender);
    void CheckBox9_Action(platform::CheckBox &sender);
    // ---- handlers: saved server connections ----
    void Canvas1_MouseUp(platform::Canvas &sender, int x, int y);
    bool Canvas1_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas2_MouseUp(platform::Canvas &sender, int x, int y);
    bool Canvas2_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas3_MouseUp(platform::Canvas &sender, int x, int y);
    bool Canvas3_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas3_Paint(platform::Canvas &sender, platform::Graphics &g);
    void ListBox1_DoubleClick(platform::Listbox &sender);
    bool ListBox1_CellClick(platform::Listbox &sender, int row, int column, int x, int y);
    bool ListBox1_DragReorderRows(platform::Listbox &sender, int newPosition, int parentRow);
    bool ListBox1_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column);
    void PopupMenu8_Change(platform::PopupMenu &sender);
    void CheckBox12_Action(platform::CheckBox &sender);
    // ---- handlers: auto-loading ----
    void CheckBox4_Action(platform::CheckBox &sender);
    void CheckBox5_Action(platform::CheckBox &sender);
    void EditField1_TextChange(platform::TextField &sender);
    void CheckBox13_Action(platform::CheckBox &sender);
    void CheckBox11_Action(platform::CheckBox &sender);
    // ---- handlers: grid appearance ----
    void CheckBox10_Action(platform::CheckBox &sender);
    void PopupMenu9_Change(platform::PopupMenu &sender);
    void TextSizeEdit_TextChange(platform::TextField &sender);
    void RowHeightEdit_TextChange(platform::TextField &sender);
    void PopupMenu10_Change(platform::PopupMenu &sender);

    // ---- window ----
    void AddMenuHandlers();
    void Event_Close() override;
    void Event_Open() override;
    bool _FileCloseWindow_Action();
    // Sets every control from the settings (also after the saved connections changed).
    void loadcontrols();
    // Rebuilds Prefsmodule::newtabledefaultrow from the seven default-column controls.
    void savecreatetablestring();
    // Gives every open main window's content grid the font, size and row height settings.
    void refreshlistboxattributes();

private:
    void loadgeneral();
    void loaddefaultcolumn();
    void loadconnections();
    void loadfonts();
    // Pushes the row limit (and, when auto-loading, the note) to every open main window.
    void showlimitinmainwindows(bool captionandfields);
    // Binds the events of a control just created to this window's handlers.
    void bindevents(platform::Control &control);
    // True while loaddefaultcolumn fills the seven controls: their handlers store nothing.
    bool fillingdefaultcolumn_ = false;
};
