// The create-trigger window's frame and controls, typed in as a table of control settings.
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/system/Timer.h"
#include "triggers/CreateTrigger.h"

#include <array>

// Builds the create-trigger window from a table of control rows: createControl makes and places
// one control per row, then _CreateControls0 attaches the handlers and starts the preview timer.
// Edits to the form and timer ticks all lead to Timer1_Action, which rewrites the statement shown
// in Label2. Controls must exist before handlers are attached, because the accessors find them by
// name and the preview reads the whole form. The row type stays outside the unnamed namespace
// because the class header declares it as createControl's parameter; inside, it would be a
// different type.
enum class CreateTriggerKind { Label, Heading, GroupBox, Popup, TextField, TextArea, List, Button };

// One control of the window: where it stands, which window edges it keeps its distance to,
// its text (popup items and list headings separated by tabs) and whether its text is bold.
struct CreateTriggerControlSpec {
    // The key the accessors search by; it must match their strings exactly.
    const char *name;
    CreateTriggerKind kind;
    // Measured from the window at its opening size of 696 by 602, also for controls drawn within a
    // group box.
    int left, top, width, height;
    // Letters from L, T, R and B, in any order. Opposite edges together stretch the control: "LTR"
    // widens it with the window, while "RB" moves it along with the lower right corner.
    const char *locks;
    const char *text;
    bool bold;
    // One sequence for the whole window, with no numbering per group box. Gaps do no harm, since
    // only the order counts.
    int tabIndex;
};

namespace {
using K = CreateTriggerKind;
// The popup entries are more than captions: the form passes the chosen timing and event texts on
// to the statement, and the window compares the event with "DELETE", "INSERT" and "UPDATE" to
// decide what to show. The event's row number is passed on too, so reordering or rewording entries
// affects the code that reads them.
constexpr std::array kControls = std::to_array<CreateTriggerControlSpec>({
    {"StaticText10", K::Heading, 233, 10, 170, 20, "LT", "Create Trigger", false, 2},
    {"GroupBox6", K::GroupBox, 19, 37, 342, 207, "LT", "", false, 8},
    {"PopupMenu1", K::Popup, 34, 65, 314, 20, "LT", "", false, 1},
    {"StaticText1", K::Label, 33, 43, 100, 20, "LT", "Table or View:", true, 2},
    {"StaticText2", K::Label, 34, 90, 100, 20, "LT", "Trigger Name:", true, 3},
    {"EditField1", K::TextField, 34, 112, 314, 22, "LT", "", false, 4},
    {"StaticText3", K::Label, 34, 141, 314, 20, "LT", "Trigger Action to take place:", true, 5},
    {"StaticText4", K::Label, 34, 189, 314, 20, "LT", "Triggering Database Event:", true, 9},
    {"PopupMenu2", K::Popup, 33, 164, 314, 20, "LT", "BEFORE\tAFTER\tINSTEAD OF", false, 10},
    {"PopupMenu3", K::Popup, 33, 211, 314, 20, "LT", "DELETE\tINSERT\tUPDATE\tUPDATE OF", false, 11},
    {"Listbox1", K::List, 382, 37, 292, 206, "LT", " \tColumn", false, 12},
    {"GroupBox8", K::GroupBox, 19, 255, 656, 224, "LTR", "", false, 13},
    {"EditField2", K::TextArea, 30, 276, 636, 58, "LTR", "", false, 14},
    {"StaticText5", K::Label, 33, 258, 314, 20, "LT", "WHEN Clause (Optional):", true, 15},
    {"StaticText6", K::Label, 30, 335, 314, 20, "LT", "Trigger Statement:", true, 16},
    {"EditField3", K::TextArea, 30, 355, 636, 58, "LTR", "", false, 17},
    {"StaticText11", K::Label, 30, 416, 314, 20, "LT", "ON CONFLICT Clause (Optional):", true, 18},
    {"EditField4", K::TextArea, 30, 438, 636, 32, "LT", "", false, 19},
    {"Label1", K::Label, 17, 482, 100, 20, "LT", "\"Create\" Syntax:", false, 20},
    {"Label2", K::Label, 17, 498, 657, 56, "LTRB", "...", false, 21},
    {"PushButton1", K::Button, 585, 566, 89, 20, "RB", "Save", false, 22},
    {"PushButton2", K::Button, 481, 566, 89, 20, "RB", "Cancel", false, 23},
});

// Case-sensitive; an edge whose letter is missing is simply not locked.
bool hasLock(const char *locks, char edge) { return QByteArray(locks).contains(edge); }
} // namespace

void CreateTrigger::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared());
    setTitle(QStringLiteral("Create Trigger"));
    // It hangs from its main window's title bar, as the program's other sheets do.
    setFrame(Frame::Sheet);
    // Leaves 22 to the right of Save (585 + 89 = 674) and 16 below it (566 + 20 = 586), distances
    // its "RB" locks then keep.
    setContentSize(696, 602);
    setMinimumContentSize(64, 64);
    // The window opens 696 wide, so a narrower maximum would not let it open at its size.
    setMaximumContentSize(32000, 32000);
    // Resizing is what gives the lock letters their effect: 100 more in width moves Save from 585
    // to 685 and widens the WHEN field from 636 to 736.
    setResizeable(true);
}

void CreateTrigger::CreateControls() { _CreateControls0(); }

void CreateTrigger::_CreateControls0()
{
    for (const CreateTriggerControlSpec &spec : kControls)
        createControl(spec);
    // Attached after the popups have received their entries and first selection, so filling them
    // cannot run these handlers on a half-built form.
    PopupMenu1().Change = platform::Bind(this, &CreateTrigger::PopupMenu1_Change);
    PopupMenu2().Change = platform::Bind(this, &CreateTrigger::PopupMenu2_Change);
    PopupMenu3().Change = platform::Bind(this, &CreateTrigger::PopupMenu3_Change);
    Listbox1().CellBackgroundPaint = platform::Bind(this, &CreateTrigger::Listbox1_CellBackgroundPaint);
    platform::useFixedListColours(&Listbox1());
    // The handler makes column 0 a checkbox column. The constructor runs this method before Shared
    // opens the window, so the handler is in place by then.
    Listbox1().Open = platform::Bind(this, &CreateTrigger::Listbox1_Open);
    PushButton1().Action = platform::Bind(this, &CreateTrigger::PushButton1_Action);
    PushButton2().Action = platform::Bind(this, &CreateTrigger::PushButton2_Action);
    // The preview follows each change of the form at once; the timer catches anything else.
    EditField1().TextChange = [this](platform::TextField &) { Timer1_Action(); };
    // One handler serves the three areas and ignores which one changed, because the statement is
    // rebuilt from the whole form each time.
    for (platform::TextArea *area : {&EditField2(), &EditField3(), &EditField4()})
        area->TextChange = [this](platform::TextArea &) { Timer1_Action(); };
    // Ticking a column changes the names that form() collects from the checked rows.
    Listbox1().CellAction = [this](platform::Listbox &, int, int) { Timer1_Action(); };
    // The window owns the timer, so the callback's captured pointer lasts as long as the timer
    // does.
    timer1_ = std::make_unique<platform::Timer>();
    timer1_->Action = [this] { Timer1_Action(); };
    // In milliseconds: a change that no handler reports shows in the preview within about a
    // second.
    timer1_->setPeriod(1000);
    timer1_->setMode(platform::Timer::ModeMultiple);
    applyTabOrder();
}

void CreateTrigger::createControl(const CreateTriggerControlSpec &spec)
{
    const QString name = QString::fromLatin1(spec.name);
    const QString text = QString::fromUtf8(spec.text);
    // Each case has to set this, as the lines after the switch use it without a check; a new kind
    // needs a case that does so.
    platform::Control *control = nullptr;
    switch (spec.kind) {
    case K::Label:
    case K::Heading: {
        auto &label = NewControl<platform::Label>(name);
        label.setText(text);
        // Only the preview wraps: a statement easily outgrows one line, and its label is 56 high
        // where the captions are 20.
        label.setMultiline(name == QLatin1String("Label2"));
        if (spec.kind == K::Heading) {
            label.setUnderline(true);
            label.setTextAlign(2);
        }
        control = &label;
        break;
    }
    case K::GroupBox: control = &NewControl<platform::GroupBox>(name); break;
    case K::Popup: {
        auto &popup = NewControl<platform::PopupMenu>(name);
        // Splitting an empty text would still give one empty entry. The table popup therefore
        // stays without rows here and is filled when the window opens.
        if (!text.isEmpty()) {
            popup.AddRows(text.split(u'\t'));
            // Starts on the first entry, so the form begins with BEFORE and DELETE and neither
            // value is empty.
            popup.setListIndex(0);
        }
        control = &popup;
        break;
    }
    case K::TextField: control = &NewControl<platform::TextField>(name); break;
    case K::TextArea: {
        auto &area = NewControl<platform::TextArea>(name);
        // Keeps tab characters out of the typed text and leaves the key for moving between
        // controls.
        area.setAcceptTabs(false);
        control = &area;
        break;
    }
    case K::List: {
        auto &list = NewControl<platform::Listbox>(name);
        // Column 0 holds the tick and column 1 the field name; form() reads them by these numbers.
        // The row's text must supply one heading for each, the first being a single space.
        list.setColumnCount(2);
        list.setColumnWidths(QStringLiteral("36,*"));
        list.setHasHeading(true);
        list.setHeadings(text.split(u'\t'));
        list.setRowHeight(17);
        list.setScrollBarHorizontal(platform::Listbox::ScrollBarMode::AsNeeded);
        // Hidden because the form starts on DELETE, which takes no column list; PopupMenu3_Change
        // shows it once another event is chosen.
        list.setVisible(false);
        control = &list;
        break;
    }
    case K::Button: {
        auto &button = NewControl<platform::PushButton>(name);
        button.setCaption(text);
        control = &button;
        break;
    }
    }
    control->setBounds(spec.left, spec.top, spec.width, spec.height);
    control->setLocks(hasLock(spec.locks, 'L'), hasLock(spec.locks, 'T'), hasLock(spec.locks, 'R'),
                      hasLock(spec.locks, 'B'));
    // Headings and buttons keep the text size they were created with; the other kinds, group boxes
    // included, get 11.
    if (spec.kind != K::Heading && spec.kind != K::Button)
        control->setTextSize(11);
    control->setBold(spec.bold);
    control->TabIndex = spec.tabIndex;
}

// The lookups from here on work only after _CreateControls0, and the name and type asked for must
// be those createControl used.
platform::PopupMenu &CreateTrigger::PopupMenu1() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
}
platform::TextField &CreateTrigger::EditField1() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField1"));
}
platform::PopupMenu &CreateTrigger::PopupMenu2() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu2"));
}
platform::PopupMenu &CreateTrigger::PopupMenu3() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu3"));
}
platform::Listbox &CreateTrigger::Listbox1() const { return ControlAs<platform::Listbox>(QStringLiteral("Listbox1")); }
platform::TextArea &CreateTrigger::EditField2() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField2"));
}
platform::TextArea &CreateTrigger::EditField3() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField3"));
}
platform::Label &CreateTrigger::StaticText11() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText11"));
}
platform::TextArea &CreateTrigger::EditField4() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField4"));
}
// More than a display: Save refreshes this label and then reads the statement to run back from it,
// so its text must remain the complete SQL, without shortening or decoration.
platform::Label &CreateTrigger::Label2() const { return ControlAs<platform::Label>(QStringLiteral("Label2")); }
// Not found by name like the controls: the timer is a member, and the pointer is null until
// _CreateControls0 has made it.
platform::Timer &CreateTrigger::Timer1() const { return *timer1_; }
platform::PushButton &CreateTrigger::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &CreateTrigger::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}
