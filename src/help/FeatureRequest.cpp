#include "help/FeatureRequest.h"

#include "controls/WindowbottomRail36.h"
#include "help/FeedbackSettings.h"
#include "help/FeedbackSubmission.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "platform/UI.h"
#include "resources/SuccessSound.h"

#include <QtCore/QDate>

namespace {
platform::Label &newLabel(platform::Window &window, const char *name, const char *text, QRect place, double size)
{
    auto &label = window.NewControl<platform::Label>(QString::fromLatin1(name));
    label.setBounds(place.x(), place.y(), place.width(), place.height());
    label.setText(QString::fromUtf8(text));
    label.setTextSize(size);
    label.setLocks(true, true, false, false);
    return label;
}

platform::PushButton &newButton(platform::Window &window, const char *name, const char *caption, int left,
                                platform::Control &rail, int tabindex)
{
    auto &button = window.NewControl<platform::PushButton>(QString::fromLatin1(name));
    button.setCaption(QString::fromLatin1(caption));
    button.setBounds(left, 256, 89, 20);
    button.setContainer(&rail);
    button.TabIndex = tabindex;
    return button;
}
} // namespace

FeatureRequest::FeatureRequest()
{
    Layout();
    CreateControls();
}

FeatureRequest::~FeatureRequest() = default;

FeatureRequest &FeatureRequest::Shared() { return platform::SharedInstance<FeatureRequest>(); }

void FeatureRequest::Layout()
{
    setTitle(QStringLiteral("Feature Request"));
    setContentSize(492, 284);
    setResizeable(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FeatureRequest::CreateControls() { _CreateControls0(); }

void FeatureRequest::_CreateControls0()
{
    newLabel(*this, "StaticText1", "Please describe your request...", {23, 13, 456, 20}, 12).TabIndex = 0;

    auto &description = NewControl<platform::TextArea>(QStringLiteral("EditField1"));
    description.setBounds(23, 35, 449, 171);
    description.setTextSize(11);
    description.setTextColor(QColor(94, 94, 94));
    description.setBackColor(Qt::white);
    description.setAcceptTabs(false);
    description.setLocks(true, true, false, false);
    description.TabIndex = 2;

    auto &email = NewControl<platform::TextField>(QStringLiteral("EditField2"));
    email.setBounds(192, 214, 280, 22);
    email.setTextAlign(0);
    email.setLocks(true, true, false, false);
    email.TabIndex = 3;

    newLabel(*this, "StaticText2", "Email address*:", {23, 216, 103, 20}, 12).TabIndex = 5;

    auto &rail = NewControl<WindowbottomRail36>(QStringLiteral("Canvas1"));
    rail.setBounds(0, 248, 492, 36);
    rail.drawdivider = true;
    rail.includeresizer = false;
    rail.setAcceptFocus(false);
    rail.setLocks(true, false, true, true);
    rail.TabIndex = 7;

    auto &note = newLabel(*this, "StaticText3", "*Include email if you want a response.", {10, 256, 192, 20}, 9);
    note.setContainer(&rail);
    note.TabIndex = 0;

    newButton(*this, "PushButton2", "Submit", 383, rail, 1).Action = [this](platform::PushButton &button) {
        PushButton2_Action(button);
    };
    newButton(*this, "PushButton1", "Cancel", 279, rail, 2).Action = [this](platform::PushButton &button) {
        PushButton1_Action(button);
    };
}

platform::Label &FeatureRequest::StaticText1() const { return ControlAs<platform::Label>(QStringLiteral("StaticText1")); }
platform::TextArea &FeatureRequest::EditField1() const { return ControlAs<platform::TextArea>(QStringLiteral("EditField1")); }
platform::TextField &FeatureRequest::EditField2() const { return ControlAs<platform::TextField>(QStringLiteral("EditField2")); }
platform::Label &FeatureRequest::StaticText2() const { return ControlAs<platform::Label>(QStringLiteral("StaticText2")); }
WindowbottomRail36 &FeatureRequest::Canvas1() const { return ControlAs<WindowbottomRail36>(QStringLiteral("Canvas1")); }
platform::Label &FeatureRequest::StaticText3() const { return ControlAs<platform::Label>(QStringLiteral("StaticText3")); }
platform::PushButton &FeatureRequest::PushButton2() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton2")); }
platform::PushButton &FeatureRequest::PushButton1() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton1")); }

bool FeatureRequest::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27)))
        PushButton1().Push();
    else if (key == QString(QChar(13)) || key == QString(QChar(3)))
        PushButton2().Push();
    return false;
}

void FeatureRequest::PushButton2_Action(platform::PushButton &)
{
    const auto record = FeedbackSubmission::featureRequestRecord(QDate::currentDate(), EditField1().Text(), EditField2().Text());
    const auto result = FeedbackSubmission::send(FeedbackSettings::current(), QStringLiteral("featreqs"), record);
    switch (result.outcome) {
    case FeedbackSubmission::Outcome::NotConfigured:
        platform::ui().MsgBox(FeedbackSubmission::notConfiguredMessage());
        return;
    case FeedbackSubmission::Outcome::ConnectFailed:
        platform::ui().MsgBox(QStringLiteral("Could not connect to the server."));
        return;
    case FeedbackSubmission::Outcome::InsertFailed:
        platform::ui().MsgBox(QStringLiteral("Failed to submit this report."));
        return;
    case FeedbackSubmission::Outcome::Sent:
        playding();
        Close();
        return;
    }
}

void FeatureRequest::PushButton1_Action(platform::PushButton &) { Close(); }
