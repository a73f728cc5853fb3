/*
 * Builds a fixed-width modal window from small constant tables, copies the table names of the main
 * window's list into a ticked list of its own, and turns the final ticks and options into one
 * export record. The constructor does all the building and filling, so Module1::pwindow has to be
 * set before the object is made. Until Okay is pressed, ticks and options live only in the
 * controls; the record is then filled from them and published before the dialog answers and
 * closes. The tables hold pointers to the handlers, which are bound as the controls are created.
 */
#include "importexport/ExportQuorDump.h"

#include "core/ExportClass.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "resources/Pictures.h"

#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace {
// Serves as both the minimum and the maximum content width, so the user can change only the
// height.
constexpr int kWidth = 440;
constexpr int kMinHeight = 215;
// Used for the list's rows and again in heightFor, so the window height keeps in step with the
// rows drawn.
constexpr int kRowHeight = 16;
// The table list of the main window: a heading row and a blank row come before the tables,
// whose names stand in the second column.
constexpr int kFirstTableRow = 2;
// A column of the main window's list. This dialog's own list also keeps names in column 1, but
// that is written as a literal there and doesn't follow this constant.
constexpr int kTableNameColumn = 1;
// The alternate-row colour of the main window's lists, which this list's stripes repeat.
const QColor kGreenBar(237, 243, 254);

// The option check boxes, in creation order; all keep their place from the top left.
struct CheckBoxRow {
    const char *name;
    const char *caption;
    int left;
    int top;
    int width;
    int height;
    bool on;
    bool enabled;
    // Tab positions run on across the three tables and the list: list 0, first three options 1 to
    // 3, picture buttons 4 and 5, "Run Externally" 6, Okay 7, Cancel 8, "Show Summary" 9. A new
    // control needs a free number here.
    int tabIndex;
};
// _CreateControls0 picks these rows by index (0 to 2, then 3, then 4), so inserting or reordering
// a row changes which box is created at which step. "Run Externally" starts both off and disabled.
const CheckBoxRow kCheckBoxes[] = {
    {"CheckBox1", "Add Drop Table Command", 240, 17, 164, 20, true, true, 1},
    {"CheckBox2", "Add Create Table Command", 240, 45, 181, 20, true, true, 2},
    {"CheckBox3", "Include Table Content", 240, 73, 181, 20, false, true, 3},
    {"CheckBox4", "Run Externally", 240, 101, 181, 20, false, false, 6},
    {"CheckBox5", "Show Summary", 240, 129, 181, 20, false, true, 9},
};

// The push buttons; both keep their place from the top left.
struct ButtonRow {
    const char *name;
    const char *caption;
    ControlPlace place;
    bool isDefault;
    // A pointer to a member of the dialog, taken outside the class, which is why the handlers are
    // public.
    void (ExportQuorDump::*action)(platform::PushButton &);
};
const ButtonRow kButtons[] = {
    {"PushButton1", "Okay", {326, 176, 100, 20, 7}, true, &ExportQuorDump::PushButton1_Action},
    {"PushButton2", "Cancel", {239, 176, 80, 20, 8}, false, &ExportQuorDump::PushButton2_Action},
};

// The picture buttons under the list; they move down with the bottom edge.
struct PictureButtonRow {
    const char *name;
    int left;
    int tabIndex;
    bool (ExportQuorDump::*down)(platform::Canvas &, int, int);
    void (ExportQuorDump::*up)(platform::Canvas &, int, int);
    void (ExportQuorDump::*open)(platform::Control &);
};
const PictureButtonRow kPictureButtons[] = {
    {"Canvas24", 20, 4, &ExportQuorDump::Canvas24_MouseDown, &ExportQuorDump::Canvas24_MouseUp,
     &ExportQuorDump::Canvas24_Open},
    {"Canvas25", 52, 5, &ExportQuorDump::Canvas25_MouseDown, &ExportQuorDump::Canvas25_MouseUp,
     &ExportQuorDump::Canvas25_Open},
};
} // namespace

// The order matters: Open comes last because the filling it leads to looks controls up by name. It
// is called here, not from a base constructor, since only in this body do virtual calls reach this
// class's Event_Open.
ExportQuorDump::ExportQuorDump()
{
    Layout();
    CreateControls();
    Open();
}

int ExportQuorDump::heightFor(int tableCount, int mainWindowHeight)
{
    // With a main window 600 high, 5 tables want 145 and get 215, 12 tables want and get 257, and
    // 40 tables want 705 and get 600; the list then scrolls.
    const int wanted = tableCount * kRowHeight + 65;
    if (wanted >= mainWindowHeight)
        return mainWindowHeight;
    return std::max(wanted, kMinHeight);
}

void ExportQuorDump::Layout()
{
    setTitle(QStringLiteral("Export Quor Dump"));
    setResizeable(true);
    setMinimumContentSize(kWidth, kMinHeight);
    setMaximumContentSize(kWidth, 32000);
    setContentSize(kWidth, kMinHeight);
}

void ExportQuorDump::CreateControls() { _CreateControls0(); }

// Creation order is the order of the accessors: the list, three options, the two picture
// buttons, "Run Externally", Okay, Cancel and "Show Summary".
void ExportQuorDump::_CreateControls0()
{
    createListBox1();
    auto newCheckBox = [this](const CheckBoxRow &row) {
        auto &box = NewControl<platform::CheckBox>(QString::fromLatin1(row.name));
        box.setBounds(row.left, row.top, row.width, row.height);
        box.setCaption(QString::fromLatin1(row.caption));
        box.setTextFont(QStringLiteral("System"));
        box.setTextSize(11);
        box.setValue(row.on);
        box.setEnabled(row.enabled);
        box.setLocks(true, true, false, false);
        box.TabIndex = row.tabIndex;
    };
    // The first three options are made apart from the other two so that the picture buttons fall
    // between them in creation order.
    for (int i = 0; i < 3; ++i)
        newCheckBox(kCheckBoxes[i]);
    createPictureButtons();
    newCheckBox(kCheckBoxes[3]);
    for (const ButtonRow &row : kButtons) {
        auto &button = newButton(QString::fromLatin1(row.name), row.place, QString::fromLatin1(row.caption));
        button.setTextSize(12);
        button.setDefault(row.isDefault);
        button.Action = platform::Bind(this, row.action);
    }
    newCheckBox(kCheckBoxes[4]);
    // Comes after the last control is made, when all of them have their tab positions.
    applyTabOrder();
}

void ExportQuorDump::createListBox1()
{
    auto &list = NewControl<platform::Listbox>(QStringLiteral("ListBox1"));
    list.setBounds(20, 20, 209, 149);
    // Locked to top and bottom but not right: the list takes up the extra height when the window
    // grows, while its width stays 209.
    list.setLocks(true, true, false, true);
    list.setColumnCount(2);
    list.setColumnWidths(QStringLiteral("30,*"));
    list.setHasHeading(false);
    list.setRowHeight(kRowHeight);
    list.setTextFont(QStringLiteral("System"));
    list.setTextSize(10);
    list.setMultipleSelection(false);
    list.setScrollBarHorizontal(platform::Listbox::ScrollBarMode::Never);
    list.setScrollBarVertical(platform::Listbox::ScrollBarMode::AsNeeded);
    list.TabIndex = 0;
    list.CellBackgroundPaint = platform::Bind(this, &ExportQuorDump::ListBox1_CellBackgroundPaint);
    platform::useFixedListColours(&list);
    list.Open = platform::Bind(this, &ExportQuorDump::ListBox1_Open);
}

void ExportQuorDump::createPictureButtons()
{
    for (const PictureButtonRow &row : kPictureButtons) {
        auto &canvas = NewControl<platform::Canvas>(QString::fromLatin1(row.name));
        canvas.setBounds(row.left, 176, 24, 26);
        // Held by the bottom edge and not the top, so the pair stays just under the list as that
        // stretches.
        canvas.setLocks(true, false, false, true);
        canvas.setKeyboardButton(true);
        canvas.TabIndex = row.tabIndex;
        canvas.MouseDown = platform::Bind(this, row.down);
        canvas.MouseUp = platform::Bind(this, row.up);
        canvas.Open = platform::Bind(this, row.open);
    }
}

platform::Listbox &ExportQuorDump::ListBox1() const { return ControlAs<platform::Listbox>(QStringLiteral("ListBox1")); }
platform::CheckBox &ExportQuorDump::checkBoxNamed(const char *name) const
{
    return ControlAs<platform::CheckBox>(QString::fromLatin1(name));
}
platform::CheckBox &ExportQuorDump::CheckBox1() const { return checkBoxNamed("CheckBox1"); }
platform::CheckBox &ExportQuorDump::CheckBox2() const { return checkBoxNamed("CheckBox2"); }
platform::CheckBox &ExportQuorDump::CheckBox3() const { return checkBoxNamed("CheckBox3"); }
platform::CheckBox &ExportQuorDump::CheckBox4() const { return checkBoxNamed("CheckBox4"); }
platform::CheckBox &ExportQuorDump::CheckBox5() const { return checkBoxNamed("CheckBox5"); }
platform::Canvas &ExportQuorDump::Canvas24() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas24")); }
platform::Canvas &ExportQuorDump::Canvas25() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas25")); }
platform::PushButton &ExportQuorDump::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &ExportQuorDump::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}

// Even rows get the main window's stripe colour and no background of the list's own.
bool ExportQuorDump::ListBox1_CellBackgroundPaint(platform::Listbox &, platform::Graphics &g, int row, int)
{
    // Rows 0, 2, 4 and so on are painted; false leaves the odd rows to the list's own background.
    if (row % 2 != 0)
        return false;
    g.ForeColor = kGreenBar;
    g.FillRect(0, 0, g.Width(), g.Height());
    return true;
}

void ExportQuorDump::ListBox1_Open(platform::Control &list)
{
    // Column 0 has to be a check box column before Event_Open sets ticks in it; the list's Open
    // handler runs earlier than that.
    platform::controlAs<platform::Listbox>(list).setColumnType(0, platform::Listbox::TypeCheckbox);
}

void ExportQuorDump::Canvas24_Open(platform::Control &canvas)
{
    platform::controlAs<platform::Canvas>(canvas).setBackdrop(uncheckallnew());
}

void ExportQuorDump::Canvas25_Open(platform::Control &canvas)
{
    platform::controlAs<platform::Canvas>(canvas).setBackdrop(checkallnew());
}

// Claiming the press makes the canvas deliver the release, wherever the mouse is let go.
bool ExportQuorDump::Canvas24_MouseDown(platform::Canvas &, int, int) { return true; }
bool ExportQuorDump::Canvas25_MouseDown(platform::Canvas &, int, int) { return true; }
// The release position is ignored, so letting go outside the picture still changes the ticks.
void ExportQuorDump::Canvas24_MouseUp(platform::Canvas &, int, int) { checkAllRows(false); }
void ExportQuorDump::Canvas25_MouseUp(platform::Canvas &, int, int) { checkAllRows(true); }

// Touches only column 0 of this list; the export record sees the result when Okay reads the ticks.
void ExportQuorDump::checkAllRows(bool checked)
{
    platform::Listbox &list = ListBox1();
    for (int row = 0; row < list.ListCount(); ++row)
        list.setCellCheck(row, 0, checked);
}

void ExportQuorDump::Event_Open()
{
    parentwindow = Module1::pwindow;
    // Without a main window the list stays empty and the height stays at the minimum set in
    // Layout.
    if (!parentwindow)
        return;
    platform::Listbox &tables = parentwindow->ListBox3();
    platform::Listbox &list = ListBox1();
    // With no rows past the heading and the blank one, the loop adds nothing and heightFor(0, ...)
    // gives the minimum, 215. Otherwise source row 2 becomes row 0 here.
    for (int row = kFirstTableRow; row < tables.ListCount(); ++row) {
        const int added = list.AddRow(QString());
        list.setCell(added, 1, tables.Cell(row, kTableNameColumn));
        list.setCellCheck(added, 0, true);
    }
    setHeight(heightFor(list.ListCount(), parentwindow->Height()));
}

void ExportQuorDump::PushButton1_Action(platform::PushButton &)
{
    // A new record for each Okay, so one still held from an earlier export isn't altered.
    auto options = std::make_shared<ExportClass>();
    platform::Listbox &list = ListBox1();
    // Names are appended in list order. With nothing ticked, no name is added, yet the record is
    // still stored and the answer is still True, so the code that uses it has to cope with an
    // empty selection.
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.CellCheck(row, 0))
            options->tablenames.Append(list.Cell(row, 1));
    options->adddrop = CheckBox1().Value();
    options->addcreatetable = CheckBox2().Value();
    options->includecontents = CheckBox3().Value();
    options->runexternally = CheckBox4().Value();
    options->showsummary = CheckBox5().Value();
    // Stored before the dialog answers, so a caller that sees True finds the new record already in
    // place.
    ImportExportModule::currentexport = options;
    DialogAnswer answer;
    answer.modalresponse = true;
    answerAndClose(answer);
}

void ExportQuorDump::PushButton2_Action(platform::PushButton &) { answerAndClose(cancelAnswer()); }

bool ExportQuorDump::Event_KeyDown(const QString &key)
{
    // Escape presses the Cancel button instead of closing the window itself, so both share one way
    // out. The result is false for Escape as for any other key.
    if (isEscape(key))
        PushButton2().Push();
    return false;
}
