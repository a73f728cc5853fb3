// The relationships window's frame and controls, typed in as a table of control settings.
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "triggers/CreateRelationshipWin.h"

#include <array>

namespace {
// Builds the relationships window from one constexpr table: a row gives a control's name, kind,
// place, caption and tab index, and _CreateControls0 turns the rows into controls in table order.
// Which group box a control belongs to is not written in its row but worked out from the
// rectangles, and it serves only to compute the tab order. Handlers are bound once the controls
// exist, through accessors that look a control up by name, so the string in the table and the one
// in the accessor must agree.
enum class Kind { GroupBox, Popup, Label, Heading, Button, Description };

// One control: kind, place and size (window coordinates), caption, tab index.
struct ControlSpec {
    const char *name;
    // Selects the control class in makeControl, and in _CreateControls0 whether the text size is
    // set to 11.
    Kind kind;
    // Measured from the window even for a control inside a group box. Moving a box therefore means
    // moving its contents too, or groupOf no longer finds them in it and their tab order changes.
    int left, top, width, height;
    // Ignored by makeControl for popups and the description, whose rows leave it empty.
    const char *text;
    // Counts within the box for a control inside one, otherwise among the window's own controls,
    // so values repeat: GroupBox2 and its PopupMenu1 both have 0.
    int tabIndex;
};

// A row needs an accessor only if code has to reach the control afterwards; the fixed captions,
// such as StaticText5, have none.
constexpr std::array kControls = std::to_array<ControlSpec>({
    {"GroupBox2", Kind::GroupBox, 11, 43, 284, 97, "From:", 0},
    {"PopupMenu1", Kind::Popup, 110, 69, 168, 20, "", 0},
    {"PopupMenu2", Kind::Popup, 110, 95, 168, 20, "", 1},
    {"StaticText5", Kind::Label, 20, 69, 80, 20, "Table:", 2},
    {"StaticText6", Kind::Label, 20, 95, 80, 20, "Field:", 3},
    {"StaticText7", Kind::Label, 20, 117, 87, 20, "Is Primary Key:", 4},
    {"StaticText11", Kind::Label, 112, 117, 80, 20, "No", 5},
    {"GroupBox1", Kind::GroupBox, 11, 152, 284, 97, "To:", 1},
    {"StaticText1", Kind::Label, 18, 178, 80, 20, "Table:", 0},
    {"StaticText2", Kind::Label, 18, 204, 80, 20, "Field:", 1},
    {"StaticText3", Kind::Label, 18, 226, 87, 20, "Is Primary Key:", 2},
    {"StaticText12", Kind::Label, 110, 226, 80, 20, "No", 3},
    {"PopupMenu4", Kind::Popup, 110, 178, 168, 20, "", 4},
    {"PopupMenu5", Kind::Popup, 110, 204, 168, 20, "", 5},
    {"StaticText9", Kind::Heading, 69, 11, 170, 20, "Record New Relationship", 2},
    {"PushButton1", Kind::Button, 190, 397, 98, 20, "Okay", 3},
    {"PushButton2", Kind::Button, 87, 397, 90, 20, "Cancel", 4},
    {"GroupBox3", Kind::GroupBox, 11, 262, 284, 118, "Description:", 5},
    {"EditField1", Kind::Description, 19, 287, 269, 85, "", 0},
});

// The group boxes' tab indexes come first among the window's own controls; a control inside a
// group box keeps its order within the box.
int windowTabOrder(const ControlSpec &spec, const ControlSpec *box)
{
    // Each box owns a block of 100, and the 10 puts its first control after the box itself:
    // PopupMenu5 (5) in GroupBox1 (1) gets 100 + 10 + 5 = 115, before the heading's 200. A tab
    // index above 89 inside a box would run into the next block.
    return box ? box->tabIndex * 100 + 10 + spec.tabIndex : spec.tabIndex * 100;
}

platform::Control &makeControl(platform::Window &window, const ControlSpec &spec)
{
    const QString name = QString::fromLatin1(spec.name);
    const QString text = QString::fromUtf8(spec.text);
    switch (spec.kind) {
    case Kind::GroupBox: {
        auto &box = window.NewControl<platform::GroupBox>(name);
        box.setCaption(text);
        return box;
    }
    case Kind::Popup: return window.NewControl<platform::PopupMenu>(name);
    case Kind::Label:
    // A heading is a label with two extra settings, so both kinds share the creation and the
    // caption.
    case Kind::Heading: {
        auto &label = window.NewControl<platform::Label>(name);
        label.setText(text);
        if (spec.kind == Kind::Heading) {
            label.setUnderline(true);
            label.setTextAlign(2);
        }
        return label;
    }
    case Kind::Button: {
        auto &button = window.NewControl<platform::PushButton>(name);
        button.setCaption(text);
        return button;
    }
    case Kind::Description: return window.NewControl<platform::TextArea>(name);
    }
    // Reached only for a value outside the enumeration, since each kind returns above; a new kind
    // needs its own case or it ends here.
    throw platform::NilObjectException();
}

// Touching edges count as inside. StaticText7 ends at 117 + 20 = 137, above GroupBox2's lower edge
// at 43 + 97 = 140, so it belongs to that box.
bool inside(const ControlSpec &box, const ControlSpec &spec)
{
    return spec.left >= box.left && spec.top >= box.top && spec.left + spec.width <= box.left + box.width &&
           spec.top + spec.height <= box.top + box.height;
}

const ControlSpec *groupOf(const ControlSpec &spec)
{
    // By the inclusive test a box lies inside itself; without this exit it would be numbered as
    // its own content.
    if (spec.kind == Kind::GroupBox)
        return nullptr;
    // The first match is enough because the three boxes do not overlap: they span 43 to 140, 152
    // to 249 and 262 to 380 from top to bottom.
    for (const ControlSpec &candidate : kControls)
        if (candidate.kind == Kind::GroupBox && inside(candidate, spec))
            return &candidate;
    // The heading ends above the first box and the buttons start at 397, below the last one, so
    // they take window-level positions.
    return nullptr;
}
} // namespace

void CreateRelationshipWin::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared());
    setTitle(QStringLiteral("Relationships"));
    // The boxes run from 11 to 295, so a width of 306 leaves the same margin of 11 on the right.
    setContentSize(306, 430);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(false);
    // A floating window without a close box: only Cancel and Escape close it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void CreateRelationshipWin::CreateControls() { _CreateControls0(); }

void CreateRelationshipWin::_CreateControls0()
{
    for (const ControlSpec &spec : kControls) {
        platform::Control &control = makeControl(*this, spec);
        control.setBounds(spec.left, spec.top, spec.width, spec.height);
        // Left and top only: controls keep their table positions, which suits a window that cannot
        // be resized.
        control.setLocks(true, true, false, false);
        // Group boxes, the heading and buttons keep the text size they were created with; the rest
        // get 11.
        const bool defaultSize = spec.kind == Kind::GroupBox || spec.kind == Kind::Heading || spec.kind == Kind::Button;
        if (!defaultSize)
            control.setTextSize(11);
        // The box is looked up in the table, not among the created controls, so a row may come
        // before its box.
        control.TabIndex = windowTabOrder(spec, groupOf(spec));
    }
    PushButton1().setDefault(true);
    // No handler here clears isfocus when the focus leaves, so the description remains the Edit
    // commands' target. As a QPointer it turns null if the control is destroyed.
    EditField1().GotFocus = [this](platform::Control &sender) { isfocus = &sender; };
    // The accessors find controls by name, so binding has to follow the loop that creates them.
    PopupMenu1().Change = platform::Bind(this, &CreateRelationshipWin::PopupMenu1_Change);
    PopupMenu2().Change = platform::Bind(this, &CreateRelationshipWin::PopupMenu2_Change);
    PopupMenu4().Change = platform::Bind(this, &CreateRelationshipWin::PopupMenu4_Change);
    PopupMenu5().Change = platform::Bind(this, &CreateRelationshipWin::PopupMenu5_Change);
    PushButton2().Action = platform::Bind(this, &CreateRelationshipWin::PushButton2_Action);
    // Comes last, when each control has its TabIndex.
    applyTabOrder();
}

void CreateRelationshipWin::AddMenuHandlers()
{
    // Each lambda passes on the bool its action returns, so the action itself decides what the
    // menu is told.
    AddMenuHandler(QStringLiteral("EditClear"), [this] { return _EditClear_Action(); });
    AddMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    AddMenuHandler(QStringLiteral("EditCut"), [this] { return _EditCut_Action(); });
    AddMenuHandler(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

// This and the accessors below search by name at each call and are usable only after
// _CreateControls0. Renaming a control means changing its table row and the string here together.
platform::GroupBox &CreateRelationshipWin::GroupBox2() const
{
    return ControlAs<platform::GroupBox>(QStringLiteral("GroupBox2"));
}
platform::PopupMenu &CreateRelationshipWin::PopupMenu1() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
}
platform::PopupMenu &CreateRelationshipWin::PopupMenu2() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu2"));
}
platform::Label &CreateRelationshipWin::StaticText11() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText11"));
}
platform::GroupBox &CreateRelationshipWin::GroupBox1() const
{
    return ControlAs<platform::GroupBox>(QStringLiteral("GroupBox1"));
}
platform::Label &CreateRelationshipWin::StaticText12() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText12"));
}
platform::PopupMenu &CreateRelationshipWin::PopupMenu4() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu4"));
}
platform::PopupMenu &CreateRelationshipWin::PopupMenu5() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu5"));
}
platform::Label &CreateRelationshipWin::StaticText9() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText9"));
}
platform::PushButton &CreateRelationshipWin::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &CreateRelationshipWin::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}
platform::GroupBox &CreateRelationshipWin::GroupBox3() const
{
    return ControlAs<platform::GroupBox>(QStringLiteral("GroupBox3"));
}
platform::TextArea &CreateRelationshipWin::EditField1() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField1"));
}
