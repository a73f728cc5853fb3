// The create-foreign-key window's frame and controls, typed in as a table of control settings.
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "triggers/CreateForeignKey.h"

#include <array>

namespace {
// Label, Heading and Note all become a platform Label; they differ only in the styling that
// makeControl and _CreateControls0 give them.
enum class Kind { GroupBox, Popup, Label, Heading, Note, CheckBox, Radio, Button };

// One control: kind, place and size (window coordinates), caption, initial value, tab index.
struct ControlSpec {
    // The key under which the window keeps the control. The accessors at the end look it up by the
    // same spelling, so a rename must be made in both places.
    const char *name;
    Kind kind;
    int left, top, width, height;
    // Used for captions and label text. Popup and Radio rows leave it empty, and makeControl does
    // not read it for them.
    const char *text;
    // Read for CheckBox and Radio rows only.
    bool value;
    int tabIndex;
};

// Rows are created from top to bottom, while the tab order comes from the last number: PushButton1
// stands before PushButton2 but has index 22 against 21. The radio buttons have no caption of
// their own; a Note beside each one explains it. RadioButton1, for example, ends at 53 + 19 = 72,
// and its note StaticText14 starts at 78. One radio button starts on and the other off, and all
// three check boxes start ticked.
constexpr std::array kControls = std::to_array<ControlSpec>({
    {"GroupBox2", Kind::GroupBox, 316, 41, 284, 83, "Foreign Key", false, 0},
    {"PopupMenu4", Kind::Popup, 417, 67, 168, 20, "", false, 1},
    {"PopupMenu5", Kind::Popup, 417, 93, 168, 20, "", false, 2},
    {"StaticText4", Kind::Label, 325, 67, 80, 20, "Table:", false, 3},
    {"StaticText5", Kind::Label, 325, 93, 80, 20, "Field:", false, 4},
    {"GroupBox1", Kind::GroupBox, 20, 41, 284, 82, "Primary Key", false, 5},
    {"PopupMenu1", Kind::Popup, 123, 67, 168, 20, "", false, 6},
    {"PopupMenu2", Kind::Popup, 123, 93, 168, 20, "", false, 7},
    {"StaticText1", Kind::Label, 31, 67, 80, 20, "Table:", false, 8},
    {"StaticText2", Kind::Label, 31, 93, 80, 20, "Field:", false, 9},
    {"StaticText10", Kind::Heading, 233, 12, 170, 20, "Create Foreign Key", false, 10},
    {"GroupBox4", Kind::GroupBox, 20, 135, 580, 231, "Referential Integrity", false, 11},
    {"CheckBox2", Kind::CheckBox, 31, 161, 554, 20, "Maintain Referential Integrity on INSERT", true, 12},
    {"StaticText12", Kind::Note, 51, 181, 534, 30,
     "This assures that any record INSERTED to the Foreign Key Table has a legitimate Primary Key value in the "
     "Foreign Key column.",
     false, 13},
    {"CheckBox3", Kind::CheckBox, 31, 217, 554, 20, "Maintain Referential Integrity on UPDATE", true, 14},
    {"StaticText13", Kind::Note, 51, 237, 534, 30,
     "This assures that any record UPDATED in the Foreign Key Table maintains a legitimate Primary Key value in the "
     "Foreign Key column.",
     false, 15},
    {"CheckBox4", Kind::CheckBox, 31, 273, 554, 20, "Maintain Referential Integrity on DELETE", true, 16},
    {"StaticText14", Kind::Note, 78, 299, 507, 30,
     "Prevent a DELETE in the Primary Key Table when child records exist in the Foreign Key Table with a primary "
     "key that matches the record being deleted.",
     false, 17},
    {"RadioButton1", Kind::Radio, 53, 296, 19, 20, "", true, 18},
    {"RadioButton2", Kind::Radio, 53, 324, 19, 20, "", false, 19},
    {"StaticText15", Kind::Note, 78, 329, 507, 30,
     "CASCADE ON DELETE.  Allow DELETE of records in the Primary Key Table and delete any related records in the "
     "Foreign Key Table.",
     false, 20},
    {"PushButton1", Kind::Button, 509, 378, 89, 20, "Okay", false, 22},
    {"PushButton2", Kind::Button, 405, 378, 89, 20, "Cancel", false, 21},
});

// Creates the control for one row and sets what depends on its kind. Place, text size and tab
// index are the same work for each kind, so the caller does that through the returned base
// reference.
platform::Control &makeControl(platform::Window &window, const ControlSpec &spec)
{
    const QString name = QString::fromLatin1(spec.name);
    const QString text = QString::fromUtf8(spec.text);
    switch (spec.kind) {
    case Kind::GroupBox: {
        auto &box = window.NewControl<platform::GroupBox>(name);
        box.setCaption(text);
        box.setBold(true);
        return box;
    }
    // Created empty: loadtablenames fills the two table popups when the window opens, and the
    // field popups follow the table chosen.
    case Kind::Popup: return window.NewControl<platform::PopupMenu>(name);
    case Kind::Label:
    case Kind::Heading:
    case Kind::Note: {
        auto &label = window.NewControl<platform::Label>(name);
        label.setText(text);
        // Only notes wrap; their rows are 30 high, where labels and the heading have 20.
        label.setMultiline(spec.kind == Kind::Note);
        if (spec.kind == Kind::Heading) {
            label.setUnderline(true);
            label.setTextAlign(2);
        }
        return label;
    }
    case Kind::CheckBox: {
        auto &box = window.NewControl<platform::CheckBox>(name);
        box.setCaption(text);
        box.setValue(spec.value);
        return box;
    }
    case Kind::Radio: {
        auto &radio = window.NewControl<platform::RadioButton>(name);
        radio.setValue(spec.value);
        return radio;
    }
    case Kind::Button: {
        auto &button = window.NewControl<platform::PushButton>(name);
        button.setCaption(text);
        return button;
    }
    }
    // Each Kind returns from its own case, so this is reached only by a value outside the enum. A
    // new Kind needs a case above, or opening the window ends here.
    throw platform::NilObjectException();
}
} // namespace

void CreateForeignKey::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared());
    setTitle(QStringLiteral("Create Foreign Key"));
    setFrame(Frame::Sheet);
    // Has to hold the whole of kControls: the group boxes reach 316 + 284 = 600 across, and the
    // buttons 378 + 20 = 398 down. A row added below them needs a larger height here.
    setContentSize(620, 415);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    // The user cannot resize the window, so the fixed coordinates of the table stay valid.
    setResizeable(false);
}

void CreateForeignKey::CreateControls() { _CreateControls0(); }

void CreateForeignKey::_CreateControls0()
{
    for (const ControlSpec &spec : kControls) {
        platform::Control &control = makeControl(*this, spec);
        control.setBounds(spec.left, spec.top, spec.width, spec.height);
        control.setLocks(true, true, false, false);
        // These kinds keep the platform's own text size; group boxes, popups, labels, notes and
        // check boxes get 11.
        const bool defaultSize = spec.kind == Kind::Heading || spec.kind == Kind::Radio || spec.kind == Kind::Button;
        if (!defaultSize)
            control.setTextSize(11);
        control.TabIndex = spec.tabIndex;
    }
    // Bound after the loop, because the accessors find controls by name and these must exist by
    // then. The field popups, check boxes and radio buttons need no handler: PushButton1_Action
    // reads their state when the user presses Okay.
    PopupMenu4().Change = platform::Bind(this, &CreateForeignKey::PopupMenu4_Change);
    PopupMenu1().Change = platform::Bind(this, &CreateForeignKey::PopupMenu1_Change);
    PushButton1().Action = platform::Bind(this, &CreateForeignKey::PushButton1_Action);
    PushButton2().Action = platform::Bind(this, &CreateForeignKey::PushButton2_Action);
    // Comes last, when each control has its TabIndex.
    applyTabOrder();
}

// This accessor and those below look the control up by name at each call and keep no pointer. The
// type asked for must agree with the kind the control has in kControls.
platform::PopupMenu &CreateForeignKey::PopupMenu1() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
}
platform::PopupMenu &CreateForeignKey::PopupMenu2() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu2"));
}
platform::PopupMenu &CreateForeignKey::PopupMenu4() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu4"));
}
platform::PopupMenu &CreateForeignKey::PopupMenu5() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu5"));
}
platform::CheckBox &CreateForeignKey::CheckBox2() const
{
    return ControlAs<platform::CheckBox>(QStringLiteral("CheckBox2"));
}
platform::CheckBox &CreateForeignKey::CheckBox3() const
{
    return ControlAs<platform::CheckBox>(QStringLiteral("CheckBox3"));
}
platform::CheckBox &CreateForeignKey::CheckBox4() const
{
    return ControlAs<platform::CheckBox>(QStringLiteral("CheckBox4"));
}
// Chooses between the preventing and the cascading delete trigger, which counts only while
// CheckBox4 is ticked.
platform::RadioButton &CreateForeignKey::RadioButton1() const
{
    return ControlAs<platform::RadioButton>(QStringLiteral("RadioButton1"));
}
// Its value goes into the foreign key's own definition as the cascade choice, whether or not
// CheckBox4 is ticked.
platform::RadioButton &CreateForeignKey::RadioButton2() const
{
    return ControlAs<platform::RadioButton>(QStringLiteral("RadioButton2"));
}
// Return and Enter push this button too, through Event_KeyDown.
platform::PushButton &CreateForeignKey::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
// Escape pushes this one.
platform::PushButton &CreateForeignKey::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}
