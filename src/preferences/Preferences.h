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
#include "platform/ui/Window.h"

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
    platform::TabPanel &TabPanel1() const;         // the five pages
    platform::Label &StaticText12() const;         // Custom Query Tab: "Custom Query Default Text Size:" caption
    platform::TextField &EditField3() const;       // Custom Query Tab: query text size
    platform::UpDownArrows &UpDownArrows1() const; // Custom Query Tab: query text size down / up
    platform::Label &StaticText13() const;         // Structure Tab: "Default column added..." caption
    platform::TextField &EditField4() const;       // Structure Tab: default column: name
    platform::Label &StaticText14() const;         // Structure Tab: "Name:" caption
    platform::Label &StaticText15() const;         // Structure Tab: "Type:" caption
    platform::PopupMenu &PopupMenu7() const;       // Structure Tab: default column: type
    platform::TextField &EditField5() const;       // Structure Tab: default column: length
    platform::Label &StaticText16() const;         // Structure Tab: "Length:" caption
    platform::Label &StaticText17() const;         // Structure Tab: "NULL:" caption
    platform::CheckBox &CheckBox7() const;         // Structure Tab: default column: NOT NULL
    platform::TextField &EditField6() const;       // Structure Tab: default column: default value
    platform::Label &StaticText18() const;         // Structure Tab: "Default Value:" caption
    platform::CheckBox &CheckBox8() const;         // Structure Tab: default column: PRIMARY KEY
    platform::Label &StaticText19() const;         // Structure Tab: "PRIMARY KEY:" caption
    platform::CheckBox &CheckBox9() const;         // Structure Tab: default column: AUTOINCREMENT
    platform::Label &StaticText20() const;         // Structure Tab: "AUTOINCREMENT:" caption
    platform::PopupMenu &PopupMenu6() const;       // General: AutoCommit ON / OFF
    platform::Label &StaticText11() const;         // General: "AutoCommit:" caption
    platform::PopupMenu &PopupMenu5() const;       // General: default tab
    platform::Label &StaticText10() const;         // General: "Default Tab:" caption
    platform::CheckBox &CheckBox6() const;         // General: "Don't Ding"
    platform::CheckBox &CheckBox2() const;         // General: select the file from a browser on opening
    platform::CheckBox &CheckBox1() const;         // General: "Open window to last position"
    platform::PopupMenu &PopupMenu1() const;       // Content Tab: default text encoding
    platform::Label &StaticText1() const;          // Content Tab: "Default Text Encoding:" caption
    platform::Label &StaticText8() const;          // Content Tab: "Default Button on Content Screen:" caption
    platform::Label &StaticText9() const;          // Content Tab: "Default Search Comparator:" caption
    platform::PopupMenu &PopupMenu3() const;       // Content Tab: default button: Search / Show All / Last
    platform::PopupMenu &PopupMenu4() const;       // Content Tab: default search comparator
    platform::Label &StaticText3() const;          // Custom Query Tab: "custom queries" caption
    platform::TextField &EditField2() const;       // Custom Query Tab: queries kept in history
    platform::Label &StaticText4() const;          // Custom Query Tab: "Store last" caption
    platform::Canvas &Canvas1() const;             // Server Connections: Add Favorite
    platform::Canvas &Canvas2() const;             // Server Connections: Delete Favorite
    platform::Canvas &Canvas3() const;             // Server Connections: Duplicate Favorite
    platform::Label &StaticText5() const;          // Server Connections: "Drag to reorder" note
    platform::Listbox &ListBox1() const;           // Server Connections: saved connections
    platform::Label &StaticText22() const;         // Server Connections: "Default Connection:" caption
    platform::PopupMenu &PopupMenu8() const;       // Server Connections: default connection
    platform::CheckBox &CheckBox12() const;        // Server Connections: open first window to the default connection
    platform::GroupBox &GroupBox1() const;         // Content Tab: "Auto Loading Records" group
    platform::CheckBox &CheckBox4() const;         // Content Tab: limit the autoload to
    platform::CheckBox &CheckBox5() const;         // Content Tab: load records on table selection
    platform::Label &StaticText2() const;          // Content Tab: "rows" caption
    platform::TextField &EditField1() const;       // Content Tab: autoload row limit
    platform::CheckBox &CheckBox13() const;        // Content Tab: auto-manage column widths
    platform::CheckBox &CheckBox11() const;        // Content Tab: load most recent records (disabled)
    platform::GroupBox &GroupBox2() const;         // Content Tab: "Listbox Appearance and Behavior" group
    platform::Label &Label1() const;               // Content Tab: "Text Size:" caption
    platform::Label &Label2() const;               // Content Tab: "Text Font:" caption
    platform::Label &Label3() const;               // Content Tab: "Row Height:" caption
    platform::CheckBox &CheckBox10() const;        // Content Tab: open text and blob cells in a separate editor
    platform::PopupMenu &PopupMenu9() const;       // Content Tab: grid text font
    platform::TextField &TextSizeEdit() const;
    platform::TextField &RowHeightEdit() const;
    platform::Label &StaticText21() const;    // Content Tab: caption of the separate-editor box
    platform::Label &StaticText111() const;   // General: "Boolean Field Values:" caption
    platform::PopupMenu &PopupMenu10() const; // General: Boolean values shown as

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
