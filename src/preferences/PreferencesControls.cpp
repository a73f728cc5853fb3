// The controls of the Preferences window as data: creation order, kind, text or items, page,
// container, place, tab index and text size, and the event bindings. The three creation
// chunks take rows 0-29, 30-59 and 60 of the table.
#include "preferences/Preferences.h"

#include "platform/ui/Canvas.h"
#include "platform/sqlite/FieldTypeTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TabPanel.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UpDownArrows.h"
#include "prefs/PrefsFieldChecks.h"
#include "resources/Pictures.h"
#include <algorithm>

namespace {

// A row's Kind picks the case in newcontrol and with it the platform class that is built. The
// accessor and the bindings of the same control name that class again, so changing a row's Kind
// means changing the accessor, its declaration and the bindings too.
enum class Kind { Tabs, Label, Field, Arrows, Popup, Check, Canvas, List, Group };
// The direct parent of a control. Tabs puts it on the page the row gives; Group1 and Group2 stand
// for GroupBox1 and GroupBox2, which lie on page 2 themselves.
enum class In { Window, Tabs, Group1, Group2 };
// Bits that a row may combine: CheckBox11 has Checked | Disabled, 1 + 2 = 3. Checked is read just
// for check boxes, Multiline for labels and LeftAligned for text fields, so on another kind they
// do nothing; Disabled and Bold are applied by place to a control of any kind.
enum Flags : unsigned {
    None = 0,
    Checked = 1,
    Disabled = 2,
    Multiline = 4,
    LeftAligned = 8, // text fields are centred unless this is set
    Bold = 16,
};

// The design of one control. The table fills these fields by position, so a field added or moved
// here has to be added or moved in each row as well.
struct ControlRow {
    // The key that ties everything together: accessors, bindings and the container lookup in place
    // find the control by this exact name.
    const char *name;
    Kind kind;
    const char *text; // caption, text, or items / headings separated by '\n'
    int page;         // 1 "General" to 5 "Server Connections"; 0 for the tab panel itself
    // For a control in a group box the page above is informative only: place hands the box to
    // setContainer without a page.
    In in;
    // Not offsets from the container's corner: CheckBox4 at 44, 318 lies within GroupBox1, which
    // spans 32 to 605 across and 271 to 396 down in the same coordinates.
    int left, top, width, height;
    // Counted from 0 again on each page and in each group box, so the same number occurs in
    // several containers.
    int tabindex;
    double textsize;
    unsigned flags;
};

// The choices come from Prefsmodule as one text with '\n' between the items. loadgeneral finds the
// stored setting by comparing it with the item texts, so a choice whose wording changes no longer
// matches a value stored under the old wording, and the popup keeps the selection it had.
constexpr const char *encodingitems = Prefsmodule::encodingchoices;
constexpr const char *comparatoritems = Prefsmodule::comparatorchoices;

// Row order is creation order, so a container stands before the controls it holds: TabPanel1 is
// row 0, GroupBox1 row 43 ahead of 44 to 49, GroupBox2 row 50 ahead of 51 to 57. The order of
// popup items matters as well where loadcontrols selects by index: PopupMenu5's row number is
// itself the stored default tab, PopupMenu6 needs ON at 0 and OFF at 1, and PopupMenu10 needs the
// TRUE,FALSE format at 0 and 1,0 at 1.
const ControlRow controlrows[] = {
    {"TabPanel1", Kind::Tabs, "General\nContent Tab\nCustom Query Tab\nStructure Tab\nServer Connections", 0,
     In::Window, 18, 5, 601, 405, 11, 11, None},
    {"StaticText12", Kind::Label, "Custom Query Default Text Size:", 3, In::Tabs, 78, 72, 189, 20, 0, 11, None},
    {"EditField3", Kind::Field, "11", 3, In::Tabs, 272, 72, 47, 22, 1, 11, None},
    {"UpDownArrows1", Kind::Arrows, "", 3, In::Tabs, 324, 72, 13, 23, 2, 11, None},
    {"StaticText13", Kind::Label, "Default column added to a new database on creation:", 4, In::Tabs, 51, 59, 356, 20,
     0, 11, None},
    {"EditField4", Kind::Field, "Serial", 4, In::Tabs, 189, 91, 185, 22, 1, 11, LeftAligned},
    {"StaticText14", Kind::Label, "Name:", 4, In::Tabs, 52, 92, 100, 20, 2, 11, None},
    {"StaticText15", Kind::Label, "Type:", 4, In::Tabs, 51, 119, 100, 20, 3, 11, None},
    {"PopupMenu7", Kind::Popup, "", 4, In::Tabs, 189, 118, 185, 20, 4, 11, None},
    {"EditField5", Kind::Field, "", 4, In::Tabs, 188, 146, 185, 22, 5, 11, LeftAligned},
    {"StaticText16", Kind::Label, "Length:", 4, In::Tabs, 51, 147, 100, 20, 6, 11, None},
    {"StaticText17", Kind::Label, "NULL:", 4, In::Tabs, 51, 174, 100, 20, 7, 11, None},
    {"CheckBox7", Kind::Check, "NOT NULL", 4, In::Tabs, 188, 174, 185, 20, 8, 11, None},
    {"EditField6", Kind::Field, "", 4, In::Tabs, 188, 201, 185, 22, 9, 11, LeftAligned},
    {"StaticText18", Kind::Label, "Default Value:", 4, In::Tabs, 51, 202, 100, 20, 10, 11, None},
    {"CheckBox8", Kind::Check, "PRIMARY KEY", 4, In::Tabs, 188, 229, 185, 20, 11, 11, Checked},
    {"StaticText19", Kind::Label, "PRIMARY KEY:", 4, In::Tabs, 51, 229, 100, 20, 12, 11, None},
    {"CheckBox9", Kind::Check, "AUTOINCREMENT", 4, In::Tabs, 188, 257, 185, 20, 13, 11, Checked},
    {"StaticText20", Kind::Label, "AUTOINCREMENT:", 4, In::Tabs, 51, 257, 100, 20, 14, 11, None},
    {"PopupMenu6", Kind::Popup, "ON\nOFF", 1, In::Tabs, 209, 87, 158, 18, 0, 11, None},
    {"StaticText11", Kind::Label, "AutoCommit:", 1, In::Tabs, 82, 89, 86, 15, 1, 11, None},
    {"PopupMenu5", Kind::Popup, "Table Content\nViews\nCustom Query\nStructure\nTriggers", 1, In::Tabs, 209, 62, 158,
     18, 2, 11, None},
    {"StaticText10", Kind::Label, "Default Tab:", 1, In::Tabs, 82, 64, 86, 15, 3, 11, None},
    {"CheckBox6", Kind::Check, "Don't Ding (Ding represents a successful database operation)", 1, In::Tabs, 68, 184,
     361, 20, 4, 11, None},
    {"CheckBox2", Kind::Check, "Select db file from browser on window opening", 1, In::Tabs, 68, 162, 277, 20, 5, 11,
     None},
    {"CheckBox1", Kind::Check, "Open window to last position", 1, In::Tabs, 68, 139, 221, 20, 6, 11, None},
    {"PopupMenu1", Kind::Popup, encodingitems, 2, In::Tabs, 185, 45, 146, 18, 0, 11, None},
    {"StaticText1", Kind::Label, "Default Text Encoding:", 2, In::Tabs, 32, 45, 134, 20, 1, 11, None},
    {"StaticText8", Kind::Label, "Default Button on Content Screen:", 2, In::Tabs, 32, 69, 183, 20, 2, 11, None},
    {"StaticText9", Kind::Label, "Default Search Comparator:", 2, In::Tabs, 32, 93, 163, 20, 3, 11, None},
    // ---- second chunk ----
    {"PopupMenu3", Kind::Popup, Prefsmodule::contentbuttonchoices, 2, In::Tabs, 227, 69, 104, 18, 4, 11, None},
    {"PopupMenu4", Kind::Popup, comparatoritems, 2, In::Tabs, 227, 93, 104, 18, 5, 11, None},
    {"StaticText3", Kind::Label, "custom queries", 3, In::Tabs, 204, 107, 84, 20, 3, 11, None},
    {"EditField2", Kind::Field, "20", 3, In::Tabs, 138, 107, 54, 21, 4, 11, None},
    {"StaticText4", Kind::Label, "Store last", 3, In::Tabs, 78, 108, 57, 20, 5, 11, None},
    {"Canvas1", Kind::Canvas, "Add Favorite", 5, In::Tabs, 585, 224, 24, 24, 0, 11, None},
    {"Canvas2", Kind::Canvas, "Delete Favorite", 5, In::Tabs, 549, 224, 24, 24, 1, 11, None},
    {"Canvas3", Kind::Canvas, "Duplicate Favorite", 5, In::Tabs, 512, 224, 24, 24, 2, 11, None},
    {"StaticText5", Kind::Label, "Drag to reorder", 5, In::Tabs, 33, 224, 140, 12, 3, 10, None},
    {"ListBox1", Kind::List, "Name\nHost\nUser\nPassword\nPort", 5, In::Tabs, 32, 42, 577, 178, 4, 10, None},
    {"StaticText22", Kind::Label, "Default Connection:", 5, In::Tabs, 109, 263, 101, 12, 5, 10, None},
    {"PopupMenu8", Kind::Popup, "", 5, In::Tabs, 216, 260, 223, 18, 6, 11, None},
    {"CheckBox12", Kind::Check, "Open first window to default connection", 5, In::Tabs, 109, 290, 307, 20, 7, 10, None},
    {"GroupBox1", Kind::Group, "Auto Loading Records", 2, In::Tabs, 32, 271, 573, 125, 15, 10, Bold},
    {"CheckBox4", Kind::Check, "Limit autoload query result to", 2, In::Group1, 44, 318, 170, 20, 0, 10, None},
    {"CheckBox5", Kind::Check, "Load content records upon table selection (auto load function)", 2, In::Group1, 44, 295,
     347, 20, 1, 10, None},
    {"StaticText2", Kind::Label, "rows", 2, In::Group1, 276, 322, 25, 12, 2, 10, None},
    {"EditField1", Kind::Field, "500", 2, In::Group1, 216, 317, 54, 21, 3, 12, None},
    {"CheckBox13", Kind::Check, "Auto-manage column widths when 5000 or less rows are returned.", 2, In::Group1, 44,
     367, 356, 20, 4, 10, Checked},
    {"CheckBox11", Kind::Check, "Load most recent records", 2, In::Group1, 44, 344, 181, 20, 5, 10, Checked | Disabled},
    {"GroupBox2", Kind::Group, "Listbox Appearance and Behavior", 2, In::Tabs, 32, 121, 573, 138, 16, 10, Bold},
    {"Label1", Kind::Label, "Text Size:", 2, In::Group2, 45, 165, 66, 20, 0, 10, None},
    {"Label2", Kind::Label, "Text Font:", 2, In::Group2, 45, 141, 121, 20, 1, 10, None},
    {"Label3", Kind::Label, "Row Height:", 2, In::Group2, 45, 188, 66, 20, 2, 10, None},
    {"CheckBox10", Kind::Check, "", 2, In::Group2, 44, 202, 20, 33, 3, 11, Checked},
    {"PopupMenu9", Kind::Popup, "", 2, In::Group2, 115, 142, 216, 20, 4, 11, None},
    {"TextSizeEdit", Kind::Field, "11", 2, In::Group2, 115, 166, 54, 18, 5, 11, None},
    {"RowHeightEdit", Kind::Field, "18", 2, In::Group2, 115, 189, 54, 18, 6, 11, None},
    {"StaticText21", Kind::Label, "Open text and blob fields in separate editor when a cell is double-clicked.", 2,
     In::Tabs, 66, 213, 411, 22, 17, 11, Multiline},
    {"StaticText111", Kind::Label, "Boolean Field Values:", 1, In::Tabs, 82, 246, 115, 15, 7, 11, None},
    // ---- third chunk ----
    {"PopupMenu10", Kind::Popup, Prefsmodule::booleanformatchoices, 1, In::Tabs, 209, 242, 158, 20, 8, 0, None},
};

// Splits a row's text into items: "ON\nOFF" gives two. A newline at the end would add a blank
// item, since empty parts are kept.
QStringList lines(const char *text)
{
    const QString all = QString::fromUtf8(text);
    // Splitting an empty text would give one empty item instead of none. PopupMenu9 would then
    // start with a blank row, and loadfonts, which fills the popup only while its ListCount is 0,
    // would never add the fonts.
    return all.isEmpty() ? QStringList() : all.split(QLatin1Char('\n'));
}

// The picture for one of the three favourite buttons, chosen by control name.
platform::PicturePtr canvaspicture(const QString &name)
{
    if (name == QLatin1String("Canvas1"))
        return addrow();
    if (name == QLatin1String("Canvas2"))
        return deleterow();
    // Canvas3, but also any other name: a further canvas needs its own test above or it shows the
    // duplicate picture.
    return duprow();
}

// Makes the control of one row with its designed values (events are bound afterwards).
platform::Control &newcontrol(platform::Window &window, const ControlRow &row)
{
    const QString name = QString::fromLatin1(row.name);
    // Used whole as a caption, a field's text or a help tag. The tab panel, the popups and the
    // list split row.text with lines() instead, and the arrows ignore it.
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Tabs: {
        auto &tabs = window.NewControl<platform::TabPanel>(name);
        const QStringList captions = lines(row.text);
        // The panels must exist before they get captions. Five captions make panels 0 to 4, while
        // the table counts its pages from 1; place does the conversion.
        tabs.setPanelCount(int(captions.size()));
        for (int page = 0; page < captions.size(); ++page)
            tabs.setCaption(page, captions[page]);
        return tabs;
    }
    case Kind::Label: {
        auto &label = window.NewControl<platform::Label>(name);
        label.setText(text);
        label.setMultiline(row.flags & Multiline);
        return label;
    }
    case Kind::Field: {
        auto &field = window.NewControl<platform::TextField>(name);
        field.setText(text);
        // LeftAligned gives 0, its absence 2, the centred setting: EditField4, which holds a name,
        // gets 0, and EditField3, which holds a number, gets 2. loadgeneral replaces the designed
        // text of EditField1 and EditField2 only when the stored number is not 0, so "500" and
        // "20" are what the user sees otherwise.
        field.setTextAlign(row.flags & LeftAligned ? 0 : 2);
        return field;
    }
    case Kind::Arrows: {
        auto &arrows = window.NewControl<platform::UpDownArrows>(name);
        arrows.setTabStop(true);
        return arrows;
    }
    case Kind::Popup: {
        auto &popup = window.NewControl<platform::PopupMenu>(name);
        // The type popup offers the field types of the type table.
        popup.AddRows(name == QLatin1String("PopupMenu7")
                          ? platform::FieldTypeTable::popupItems(platform::FieldTypeTable::Popup::Preferences)
                          : lines(row.text));
        // PopupMenu8 and PopupMenu9 have no items yet and are left without a selection;
        // loadconnections and loadfonts fill them when the window opens. PopupMenu7 starts on its
        // second type, the others on their first item, and that choice stays if the stored setting
        // matches no item.
        if (popup.ListCount() > 0)
            popup.setListIndex(name == QLatin1String("PopupMenu7") ? 1 : 0);
        return popup;
    }
    case Kind::Check: {
        auto &box = window.NewControl<platform::CheckBox>(name);
        box.setCaption(text);
        // The designed state matters after loading too. loadcontrols only ever ticks CheckBox1, 2,
        // 4, 5, 6 and 12 and never clears them, so their rows must not carry Checked, or a setting
        // that is off would show as on. CheckBox7, 8 and 9 keep the state given here when the
        // stored default column cannot be split.
        box.setValue(row.flags & Checked);
        return box;
    }
    case Kind::Canvas: {
        auto &canvas = window.NewControl<platform::Canvas>(name);
        // Canvas3_Paint draws nothing, so that button's look depends on this picture alone; the
        // row's text is seen only as the help tag.
        canvas.setBackdrop(canvaspicture(name));
        canvas.setHelpTag(text);
        canvas.setKeyboardButton(true);
        return canvas;
    }
    case Kind::List: {
        auto &list = window.NewControl<platform::Listbox>(name);
        const QStringList headings = lines(row.text);
        // The column count follows the headings, but two other places have to agree with it by
        // hand: the width list below has one entry per column, with 40 for Port, and
        // loadconnections adds five cells per row in the order name, host, user, masked password,
        // port.
        list.setColumnCount(int(headings.size()));
        list.setHasHeading(true);
        list.setHeadings(headings);
        list.setColumnWidths(QStringLiteral("*,*,*,*,40"));
        list.setRowHeight(16);
        list.setScrollBarVertical(platform::Listbox::ScrollBarMode::Always);
        list.setGridLinesVertical(true);
        // Dragging a row leads to ListBox1_DragReorderRows, which moves the same connection within
        // Prefsmodule::connections, so that row r keeps showing element r + 1.
        list.setEnableDragReorder(true);
        return list;
    }
    case Kind::Group: {
        auto &group = window.NewControl<platform::GroupBox>(name);
        group.setCaption(text);
        return group;
    }
    }
    // Each case above returns, so only a Kind without a case gets here. The throw keeps the
    // function from running off its end without a reference to return.
    throw platform::NilObjectException();
}

// Gives a control just made its bounds, tab index, look and parent. It looks the parent up by name
// among the controls that exist already, which is why the table lists containers first.
void place(platform::Window &window, platform::Control &control, const ControlRow &row)
{
    control.setBounds(row.left, row.top, row.width, row.height);
    // The tab panel alone has all four locks on; the other controls have just the first two.
    control.setLocks(true, true, row.kind == Kind::Tabs, row.kind == Kind::Tabs);
    control.TabIndex = row.tabindex;
    control.setTextSize(row.textsize);
    if (row.flags & Bold)
        control.setBold(true);
    // CheckBox11 is the one row with this flag. loadcontrols still sets its value, so the box
    // shows the setting although the user can't change it.
    if (row.flags & Disabled)
        control.setEnabled(false);
    // The tab panel's own row is In::Window, matches none of the branches and stays directly on
    // the window. Panels count from 0, so page 5, "Server Connections", becomes panel 4.
    if (row.in == In::Tabs)
        control.setContainer(window.FindControl(QStringLiteral("TabPanel1")), row.page - 1);
    else if (row.in == In::Group1)
        control.setContainer(window.FindControl(QStringLiteral("GroupBox1")));
    else if (row.in == In::Group2)
        control.setContainer(window.FindControl(QStringLiteral("GroupBox2")));
}

using Binder = void (*)(Preferences &, platform::Control &);
// One event of one control. The binder is a plain function pointer, to which a lambda without
// captures converts; the window therefore comes in as an argument, and one constant table serves
// whichever Preferences window is being built. A name that equals no control's name is never used
// and raises no error.
struct Binding {
    const char *name;
    Binder bind;
};

// Short form for the table below. The class given must be the one newcontrol built for that name.
// LostFocus needs no cast, because it belongs to platform::Control itself.
template <class C> C &as(platform::Control &control) { return platform::controlAs<C>(control); }

using P = Preferences;
using platform::Bind;
// Event bindings in the order they are made; a control may bind several events.
const Binding bindings[] = {
    {"EditField3",
     [](P &w, platform::Control &c) { as<platform::TextField>(c).TextChange = Bind(&w, &P::EditField3_TextChange); }},
    {"UpDownArrows1",
     [](P &w, platform::Control &c) { as<platform::UpDownArrows>(c).Up = Bind(&w, &P::UpDownArrows1_Up); }},
    {"UpDownArrows1",
     [](P &w, platform::Control &c) { as<platform::UpDownArrows>(c).Down = Bind(&w, &P::UpDownArrows1_Down); }},
    {"EditField4",
     [](P &w, platform::Control &c) { as<platform::TextField>(c).TextChange = Bind(&w, &P::EditField4_TextChange); }},
    {"PopupMenu7",
     [](P &w, platform::Control &c) { as<platform::PopupMenu>(c).Change = Bind(&w, &P::PopupMenu7_Change); }},
    {"EditField5", [](P &w, platform::Control &c) { c.LostFocus = Bind(&w, &P::EditField5_LostFocus); }},
    {"CheckBox7",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox7_Action); }},
    {"EditField6", [](P &w, platform::Control &c) { c.LostFocus = Bind(&w, &P::EditField6_LostFocus); }},
    {"CheckBox8",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox8_Action); }},
    {"CheckBox9",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox9_Action); }},
    {"PopupMenu6",
     [](P &w, platform::Control &c) { as<platform::PopupMenu>(c).Change = Bind(&w, &P::PopupMenu6_Change); }},
    {"PopupMenu5",
     [](P &w, platform::Control &c) { as<platform::PopupMenu>(c).Change = Bind(&w, &P::PopupMenu5_Change); }},
    {"CheckBox6",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox6_Action); }},
    {"CheckBox2",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox2_Action); }},
    {"CheckBox1",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox1_Action); }},
    {"PopupMenu1",
     [](P &w, platform::Control &c) { as<platform::PopupMenu>(c).Change = Bind(&w, &P::PopupMenu1_Change); }},
    {"PopupMenu3",
     [](P &w, platform::Control &c) { as<platform::PopupMenu>(c).Change = Bind(&w, &P::PopupMenu3_Change); }},
    {"PopupMenu4",
     [](P &w, platform::Control &c) { as<platform::PopupMenu>(c).Change = Bind(&w, &P::PopupMenu4_Change); }},
    {"EditField2",
     [](P &w, platform::Control &c) { as<platform::TextField>(c).TextChange = Bind(&w, &P::EditField2_TextChange); }},
    {"Canvas1", [](P &w, platform::Control &c) { as<platform::Canvas>(c).MouseUp = Bind(&w, &P::Canvas1_MouseUp); }},
    {"Canvas1",
     [](P &w, platform::Control &c) { as<platform::Canvas>(c).MouseDown = Bind(&w, &P::Canvas1_MouseDown); }},
    {"Canvas2", [](P &w, platform::Control &c) { as<platform::Canvas>(c).MouseUp = Bind(&w, &P::Canvas2_MouseUp); }},
    {"Canvas2",
     [](P &w, platform::Control &c) { as<platform::Canvas>(c).MouseDown = Bind(&w, &P::Canvas2_MouseDown); }},
    {"Canvas3", [](P &w, platform::Control &c) { as<platform::Canvas>(c).MouseUp = Bind(&w, &P::Canvas3_MouseUp); }},
    {"Canvas3",
     [](P &w, platform::Control &c) { as<platform::Canvas>(c).MouseDown = Bind(&w, &P::Canvas3_MouseDown); }},
    {"Canvas3", [](P &w, platform::Control &c) { as<platform::Canvas>(c).Paint = Bind(&w, &P::Canvas3_Paint); }},
    {"ListBox1",
     [](P &w, platform::Control &c) { as<platform::Listbox>(c).DoubleClick = Bind(&w, &P::ListBox1_DoubleClick); }},
    {"ListBox1",
     [](P &w, platform::Control &c) { as<platform::Listbox>(c).CellClick = Bind(&w, &P::ListBox1_CellClick); }},
    {"ListBox1",
     [](P &w,
        platform::Control &c) { as<platform::Listbox>(c).DragReorderRows = Bind(&w, &P::ListBox1_DragReorderRows); }},
    {"ListBox1",
     [](P &w, platform::Control
                  &c) { as<platform::Listbox>(c).CellBackgroundPaint = Bind(&w, &P::ListBox1_CellBackgroundPaint); }},
    {"ListBox1", [](P &, platform::Control &c) { platform::useFixedListColours(&c); }},
    {"PopupMenu8",
     [](P &w, platform::Control &c) { as<platform::PopupMenu>(c).Change = Bind(&w, &P::PopupMenu8_Change); }},
    {"CheckBox12",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox12_Action); }},
    {"CheckBox4",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox4_Action); }},
    {"CheckBox5",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox5_Action); }},
    {"EditField1",
     [](P &w, platform::Control &c) { as<platform::TextField>(c).TextChange = Bind(&w, &P::EditField1_TextChange); }},
    {"CheckBox13",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox13_Action); }},
    {"CheckBox11",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox11_Action); }},
    {"CheckBox10",
     [](P &w, platform::Control &c) { as<platform::CheckBox>(c).Action = Bind(&w, &P::CheckBox10_Action); }},
    {"PopupMenu9",
     [](P &w, platform::Control &c) { as<platform::PopupMenu>(c).Change = Bind(&w, &P::PopupMenu9_Change); }},
    {"TextSizeEdit",
     [](P &w, platform::Control &c) { as<platform::TextField>(c).TextChange = Bind(&w, &P::TextSizeEdit_TextChange); }},
    {"RowHeightEdit",
     [](P &w,
        platform::Control &c) { as<platform::TextField>(c).TextChange = Bind(&w, &P::RowHeightEdit_TextChange); }},
    {"PopupMenu10",
     [](P &w, platform::Control &c) { as<platform::PopupMenu>(c).Change = Bind(&w, &P::PopupMenu10_Change); }},
};

// The row after the last one of each chunk: the chunks are [0, 30), [30, 60) and [60, 61). The
// last number has to equal the number of rows in controlrows, which the compiler doesn't check: a
// row added at the end without raising it is never created, and a number too high reads past the
// table.
constexpr int chunkends[] = {30, 60, 61};

} // namespace

// Called by createrows for each new control, through the lambdas of the three chunk methods.
void Preferences::bindevents(platform::Control &control)
{
    // The loop goes on after a match because a control may have several entries: ListBox1 has
    // five, four events and the call that fixes its colours. Labels and group boxes have none and
    // pass through unchanged.
    for (const Binding &binding : bindings)
        if (control.Name() == QLatin1String(binding.name))
            binding.bind(*this, control);
}

namespace {
// The Content tab's three popups line up in one column right of the longest of their captions
// (a caption measured here may be wider than its place), all as wide as the widest of them.
void lineUpContentPopups(platform::Window &window)
{
    // Measures first and moves afterwards, since the common left edge and width are known only
    // when all captions and popups have been read.
    int left = 0;
    // Leaves a gap of 8 after the longest caption: one whose text ends at 230 asks for a left edge
    // of 238.
    for (const char *caption : {"StaticText1", "StaticText8", "StaticText9"})
        left = std::max(left, window.ControlAs<platform::Label>(QString::fromLatin1(caption)).TextRight() + 8);
    int width = 0;
    const char *popups[] = {"PopupMenu1", "PopupMenu3", "PopupMenu4"};
    for (const char *name : popups) {
        const platform::Control &popup = window.ControlAs<platform::Control>(QString::fromLatin1(name));
        // The column never starts left of the designed places, 185, 227 and 227. With captions
        // ending at 219 or before, all three popups start at 227; the width is the largest of 146,
        // 104 and 104, so 146.
        left = std::max(left, popup.Left());
        width = std::max(width, popup.Width());
    }
    for (const char *name : popups)
        window.ControlAs<platform::Control>(QString::fromLatin1(name)).setLeft(left);
    for (const char *name : popups)
        window.ControlAs<platform::Control>(QString::fromLatin1(name)).setWidth(width);
}
} // namespace

// Called once by the constructor, before Event_Open fills the controls through the accessors. The
// order counts: the second and third chunks put controls into the tab panel made by the first,
// lining up needs PopupMenu1 and the captions from the first chunk and PopupMenu3 and PopupMenu4
// from the second, and the tab order is applied when all the tab indexes have been set.
void Preferences::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    lineUpContentPopups(*this);
    applyTabOrder();
}

namespace {
// Makes, places and binds the controls of rows [from, to) in table order.
template <class BindEvents> void createrows(platform::Window &window, int from, int to, BindEvents bindevents)
{
    // The binding step comes in as a callable because Preferences::bindevents is private: a member
    // can reach it from a lambda, this free function can't.
    for (int i = from; i < to; ++i) {
        platform::Control &control = newcontrol(window, controlrows[i]);
        place(window, control, controlrows[i]);
        // Binding comes last, so the designed texts, ticks and selections set by newcontrol reach
        // none of this window's handlers. Bound earlier, a handler could take a designed value
        // such as "500" for something the user typed and store it over the setting.
        bindevents(control);
    }
}
} // namespace

// Rows 0 to 29. It has to run first, because row 0 is the tab panel in which nearly all the later
// controls are placed.
void Preferences::_CreateControls0()
{
    createrows(*this, 0, chunkends[0], [this](platform::Control &control) { bindevents(control); });
}

// Rows 30 to 59, among them both group boxes and their contents. Raising the first chunk end moves
// rows from here to the chunk before, with none skipped or made twice, as both methods use the
// same number.
void Preferences::_CreateControls1()
{
    createrows(*this, chunkends[0], chunkends[1], [this](platform::Control &control) { bindevents(control); });
}

// Row 60 alone, PopupMenu10 on the "General" page.
void Preferences::_CreateControls2()
{
    createrows(*this, chunkends[1], chunkends[2], [this](platform::Control &control) { bindevents(control); });
}

// ---- accessors ----
#define QS_PREFS_ACCESSOR(Class, Name)                                                                                 \
    platform::Class &Preferences::Name() const { return ControlAs<platform::Class>(QStringLiteral(#Name)); }

// The macro uses the method's name, turned into a string, as the lookup key, so renaming a control
// means changing its row, its bindings, the header and this list together. The compiler compares
// the class here with the header's declaration but not with the row's Kind, and a name missing
// from the table shows up only at run time. An accessor can be used once the chunk holding its row
// has run.
QS_PREFS_ACCESSOR(TabPanel, TabPanel1)
QS_PREFS_ACCESSOR(Label, StaticText12)
QS_PREFS_ACCESSOR(TextField, EditField3)
QS_PREFS_ACCESSOR(UpDownArrows, UpDownArrows1)
QS_PREFS_ACCESSOR(Label, StaticText13)
QS_PREFS_ACCESSOR(TextField, EditField4)
QS_PREFS_ACCESSOR(Label, StaticText14)
QS_PREFS_ACCESSOR(Label, StaticText15)
QS_PREFS_ACCESSOR(PopupMenu, PopupMenu7)
QS_PREFS_ACCESSOR(TextField, EditField5)
QS_PREFS_ACCESSOR(Label, StaticText16)
QS_PREFS_ACCESSOR(Label, StaticText17)
QS_PREFS_ACCESSOR(CheckBox, CheckBox7)
QS_PREFS_ACCESSOR(TextField, EditField6)
QS_PREFS_ACCESSOR(Label, StaticText18)
QS_PREFS_ACCESSOR(CheckBox, CheckBox8)
QS_PREFS_ACCESSOR(Label, StaticText19)
QS_PREFS_ACCESSOR(CheckBox, CheckBox9)
QS_PREFS_ACCESSOR(Label, StaticText20)
QS_PREFS_ACCESSOR(PopupMenu, PopupMenu6)
QS_PREFS_ACCESSOR(Label, StaticText11)
QS_PREFS_ACCESSOR(PopupMenu, PopupMenu5)
QS_PREFS_ACCESSOR(Label, StaticText10)
QS_PREFS_ACCESSOR(CheckBox, CheckBox6)
QS_PREFS_ACCESSOR(CheckBox, CheckBox2)
QS_PREFS_ACCESSOR(CheckBox, CheckBox1)
QS_PREFS_ACCESSOR(PopupMenu, PopupMenu1)
QS_PREFS_ACCESSOR(Label, StaticText1)
QS_PREFS_ACCESSOR(Label, StaticText8)
QS_PREFS_ACCESSOR(Label, StaticText9)
QS_PREFS_ACCESSOR(PopupMenu, PopupMenu3)
QS_PREFS_ACCESSOR(PopupMenu, PopupMenu4)
QS_PREFS_ACCESSOR(Label, StaticText3)
QS_PREFS_ACCESSOR(TextField, EditField2)
QS_PREFS_ACCESSOR(Label, StaticText4)
QS_PREFS_ACCESSOR(Canvas, Canvas1)
QS_PREFS_ACCESSOR(Canvas, Canvas2)
QS_PREFS_ACCESSOR(Canvas, Canvas3)
QS_PREFS_ACCESSOR(Label, StaticText5)
QS_PREFS_ACCESSOR(Listbox, ListBox1)
QS_PREFS_ACCESSOR(Label, StaticText22)
QS_PREFS_ACCESSOR(PopupMenu, PopupMenu8)
QS_PREFS_ACCESSOR(CheckBox, CheckBox12)
QS_PREFS_ACCESSOR(GroupBox, GroupBox1)
QS_PREFS_ACCESSOR(CheckBox, CheckBox4)
QS_PREFS_ACCESSOR(CheckBox, CheckBox5)
QS_PREFS_ACCESSOR(Label, StaticText2)
QS_PREFS_ACCESSOR(TextField, EditField1)
QS_PREFS_ACCESSOR(CheckBox, CheckBox13)
QS_PREFS_ACCESSOR(CheckBox, CheckBox11)
QS_PREFS_ACCESSOR(GroupBox, GroupBox2)
QS_PREFS_ACCESSOR(Label, Label1)
QS_PREFS_ACCESSOR(Label, Label2)
QS_PREFS_ACCESSOR(Label, Label3)
QS_PREFS_ACCESSOR(CheckBox, CheckBox10)
QS_PREFS_ACCESSOR(PopupMenu, PopupMenu9)
QS_PREFS_ACCESSOR(TextField, TextSizeEdit)
QS_PREFS_ACCESSOR(TextField, RowHeightEdit)
QS_PREFS_ACCESSOR(Label, StaticText21)
QS_PREFS_ACCESSOR(Label, StaticText111)
QS_PREFS_ACCESSOR(PopupMenu, PopupMenu10)

#undef QS_PREFS_ACCESSOR
