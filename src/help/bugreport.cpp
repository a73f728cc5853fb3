/*
 * Builds the bug report window and turns what the user entered into one database row. The
 * constructor sets up the window, then creates the controls under fixed names, and the accessors
 * look them up again by those names. Submit gathers the description, the wells' Base64 texts and
 * the address, sends them, and closes the window only once the row was sent. Cancel closes it
 * without sending.
 */
#include "help/bugreport.h"

#include "help/FeedbackSubmission.h"
#include "help/screenshotwell.h"
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "resources/SuccessSound.h"

#include <QtCore/QDate>

namespace {
const QColor fieldTextColor(Qt::black);

// Wells from left to right: their left edges (top 292, 64 by 64).
constexpr int wellLefts[] = {238, 323, 405};
} // namespace

// PushButton1 submits, PushButton2 cancels.
bugreport::bugreport() : FeedbackForm(QStringLiteral("PushButton1"), QStringLiteral("PushButton2"))
{
    // The window's size comes first: the controls are placed at fixed positions reckoned for its
    // 490 by 446 content.
    Layout();
    CreateControls();
}

bugreport::~bugreport() = default;

bugreport &bugreport::Shared() { return platform::SharedInstance<bugreport>(); }

void bugreport::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared()); // its shortcuts (Ctrl+Q) work here too
    setTitle(QStringLiteral("Bug Report"));
    setContentSize(490, 446);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(false);
}

void bugreport::CreateControls() { _CreateControls0(); }

void bugreport::_CreateControls0()
{
    // EditField4_GotFocus compares with this same sentence, so a change of wording must be made in
    // both places.
    untypedText = QStringLiteral("Please include as much about the error as possible.");
    newLabel("StaticText1", "Please describe the error you experienced in as much detail as you can stand...",
             {20, 10, 456, 20}, 11)
        .TabIndex = 1;
    newDescription("EditField4", {20, 40, 449, 240}, 8).GotFocus =
        platform::Bind(this, &bugreport::EditField4_GotFocus);

    // The wells share one name and are told apart by index, 0 being the leftmost. Their tab
    // positions 11 to 13 lead up to the 14 of the caption below.
    for (int index = 0; index < 3; ++index) {
        auto &well = NewControl<screenshotwell>(QStringLiteral("IWell"), index);
        well.setBounds(wellLefts[index], 292, 64, 64);
        well.setLocks(true, true, false, false);
        well.TabIndex = 11 + index;
    }
    newLabel("StaticText5", "Screen shots:", {20, 292, 185, 20}, 12).TabIndex = 14;
    newLabel("StaticText6", "Email address*:", {20, 366, 185, 20}, 12).TabIndex = 15;

    auto &email = NewControl<platform::TextField>(QStringLiteral("EditField5"));
    email.setBounds(240, 366, 229, 20);
    email.setTextSize(11);
    email.setTextColor(fieldTextColor);
    email.setBackColor(Qt::white);
    email.setTextAlign(0);
    email.setLocks(true, true, false, false);
    email.TabIndex = 16;

    // The rail fills the bottom of the window: top 410 plus height 36 is 446, the content height
    // set in Layout. A new height there means moving the rail, the note and both buttons.
    newRail({0, 410, 490, 36}, 18);
    newEmailNote("StaticText7", {12, 418, 244, 20});
    // The names of both buttons must match those the constructor gives to FeedbackForm.
    newRailButton("PushButton1", "Submit", 380, 417, 1).Action = platform::Bind(this, &bugreport::PushButton1_Action);
    newRailButton("PushButton2", "Cancel", 276, 417, 2).Action = platform::Bind(this, &bugreport::PushButton2_Action);
}

// Each accessor's name and type must be those its control was created with in _CreateControls0.
platform::TextArea &bugreport::EditField4() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField4"));
}
screenshotwell &bugreport::IWell(int index) const { return ControlAs<screenshotwell>(QStringLiteral("IWell"), index); }
platform::Label &bugreport::StaticText5() const { return ControlAs<platform::Label>(QStringLiteral("StaticText5")); }
platform::Label &bugreport::StaticText6() const { return ControlAs<platform::Label>(QStringLiteral("StaticText6")); }
platform::TextField &bugreport::EditField5() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField5"));
}
platform::Label &bugreport::StaticText7() const { return ControlAs<platform::Label>(QStringLiteral("StaticText7")); }

// The description never starts with the prompt sentence; one typed or pasted in is cleared
// when the field is entered again.
void bugreport::EditField4_GotFocus(platform::Control &)
{
    // Only a text that is the whole sentence, in whatever case, is cleared; with even one more
    // character it counts as the user's own and stays.
    if (EditField4().Text().compare(QStringLiteral("Please include as much about the error as possible."),
                                    Qt::CaseInsensitive) == 0)
        EditField4().setText(QString());
}

void bugreport::PushButton1_Action(platform::PushButton &)
{
    const QDate today = QDate::currentDate();
    // Always three entries, from left to right: a well that never took a picture gives an empty
    // text and keeps its place.
    const QStringList thumbnails = {IWell(0).picasbase64, IWell(1).picasbase64, IWell(2).picasbase64};
    const auto record =
        FeedbackSubmission::bugReportRecord(today, EditField4().Text(), thumbnails, EditField5().Text());
    // A failed connection is reported in the client's own words.
    if (!sendRow(QStringLiteral("bugreports"), record, QString()))
        return;
    playding(Prefsmodule::dontding);
    platform::ui().MsgBox(QStringLiteral("Thank you."));
    Close();
}

void bugreport::PushButton2_Action(platform::PushButton &) { Close(); }
