/*
 * Builds the feature request form from the base class's building methods and sends what was typed.
 * The base class turns Escape and Return into pushes of the two buttons, so keyboard and mouse end
 * in the same two handlers.
 */
#include "help/FeatureRequest.h"

#include "help/FeedbackSubmission.h"
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "prefs/Prefsmodule.h"
#include "resources/SuccessSound.h"

#include <QtCore/QDate>

// PushButton2 submits, PushButton1 cancels.
FeatureRequest::FeatureRequest() : FeedbackForm(QStringLiteral("PushButton2"), QStringLiteral("PushButton1"))
{
    Layout();
    CreateControls();
}

FeatureRequest::~FeatureRequest() = default;

FeatureRequest &FeatureRequest::Shared() { return platform::SharedInstance<FeatureRequest>(); }

void FeatureRequest::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared()); // its shortcuts (Ctrl+Q) work here too
    setTitle(QStringLiteral("Feature Request"));
    setContentSize(492, 284);
    setResizeable(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FeatureRequest::CreateControls() { _CreateControls0(); }

void FeatureRequest::_CreateControls0()
{
    // Places are left, top, width and height. The field below ends at 23 + 449 = 472, as do the
    // e-mail field (192 + 280) and the Submit button (383 + 89).
    newLabel("StaticText1", "Please describe your request...", {23, 13, 456, 20}, 12).TabIndex = 0;
    newDescription("EditField1", {23, 35, 449, 171}, 2);

    auto &email = NewControl<platform::TextField>(QStringLiteral("EditField2"));
    email.setBounds(192, 214, 280, 22);
    email.setTextAlign(0);
    email.setLocks(true, true, false, false);
    email.TabIndex = 3;

    newLabel("StaticText2", "Email address*:", {23, 216, 103, 20}, 12).TabIndex = 5;
    // Must come before the note and the buttons, which put themselves into the rail as they are
    // made.
    newRail({0, 248, 492, 36}, 7);
    newEmailNote("StaticText3", {10, 256, 192, 20});
    newRailButton("PushButton2", "Submit", 383, 256, 1).Action =
        platform::Bind(this, &FeatureRequest::PushButton2_Action);
    newRailButton("PushButton1", "Cancel", 279, 256, 2).Action =
        platform::Bind(this, &FeatureRequest::PushButton1_Action);
}

platform::TextArea &FeatureRequest::EditField1() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField1"));
}
platform::TextField &FeatureRequest::EditField2() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField2"));
}
platform::Label &FeatureRequest::StaticText2() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText2"));
}
platform::Label &FeatureRequest::StaticText3() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText3"));
}

void FeatureRequest::PushButton2_Action(platform::PushButton &)
{
    const auto record =
        FeedbackSubmission::featureRequestRecord(QDate::currentDate(), EditField1().Text(), EditField2().Text());
    // sendRow has already told the user what failed; the form stays open with its text, so it can
    // be submitted again.
    if (!sendRow(QStringLiteral("featreqs"), record, QStringLiteral("Could not connect to the server.")))
        return;
    // Reached only once the row is sent. The form's own Close() does not count as a spontaneous
    // close, so closeEvent does not ask about the text.
    playding(Prefsmodule::dontding);
    Close();
}

// Escape arrives here too, after the base class has asked about typed text; a click on the button
// closes without that question.
void FeatureRequest::PushButton1_Action(platform::PushButton &) { Close(); }
