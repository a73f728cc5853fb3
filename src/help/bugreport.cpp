#include "help/bugreport.h"

#include "controls/WindowbottomRail36.h"
#include "help/FeedbackSettings.h"
#include "help/FeedbackSubmission.h"
#include "help/WindowPlacement.h"
#include "help/screenshotwell.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "platform/UI.h"
#include "resources/SuccessSound.h"

#include <QtCore/QDate>

namespace {
const QColor fieldTextColor(94, 94, 94);

// Wells from left to right: their left edges (top 292, 64 by 64).
constexpr int wellLefts[] = {238, 323, 405};

platform::Label &newLabel(platform::Window &window, const char *name, const char *text, QRect place, double size)
{
    auto &label = window.NewControl<platform::Label>(QString::fromLatin1(name));
    label.setBounds(place.x(), place.y(), place.width(), place.height());
    label.setText(QString::fromUtf8(text));
    label.setTextSize(size);
    label.setLocks(true, true, false, false);
    return label;
}
} // namespace

bugreport::bugreport()
{
    Layout();
    CreateControls();
}

bugreport::~bugreport() = default;

bugreport &bugreport::Shared() { return platform::SharedInstance<bugreport>(); }

void bugreport::Layout()
{
    setTitle(QStringLiteral("Bug Report"));
    setContentSize(490, 446);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(false);
}

void bugreport::CreateControls() { _CreateControls0(); }

void bugreport::_CreateControls0()
{
    newLabel(*this, "StaticText1", "Please describe the error you experienced in as much detail as you can stand...",
             {20, 10, 456, 20}, 11)
        .TabIndex = 1;

    auto &description = NewControl<platform::TextArea>(QStringLiteral("EditField4"));
    description.setBounds(20, 40, 449, 240);
    description.setTextSize(11);
    description.setTextColor(fieldTextColor);
    description.setBackColor(Qt::white);
    description.setAcceptTabs(false);
    description.setLocks(true, true, false, false);
    description.TabIndex = 8;
    description.GotFocus = [this](platform::Control &field) { EditField4_GotFocus(field); };

    for (int index = 0; index < 3; ++index) {
        auto &well = NewControl<screenshotwell>(QStringLiteral("IWell"), index);
        well.setBounds(wellLefts[index], 292, 64, 64);
        well.setLocks(true, true, false, false);
        well.TabIndex = 11 + index;
    }
    newLabel(*this, "StaticText5", "Screen shots:", {20, 292, 185, 20}, 12).TabIndex = 14;
    newLabel(*this, "StaticText6", "Email address*:", {20, 366, 185, 20}, 12).TabIndex = 15;

    auto &email = NewControl<platform::TextField>(QStringLiteral("EditField5"));
    email.setBounds(240, 366, 229, 20);
    email.setTextSize(11);
    email.setTextColor(fieldTextColor);
    email.setBackColor(Qt::white);
    email.setTextAlign(0);
    email.setLocks(true, true, false, false);
    email.TabIndex = 16;

    auto &rail = NewControl<WindowbottomRail36>(QStringLiteral("Canvas1"));
    rail.setBounds(0, 410, 490, 36);
    rail.drawdivider = true;
    rail.includeresizer = false;
    rail.setAcceptFocus(false);
    rail.setLocks(true, false, true, true);
    rail.TabIndex = 18;

    auto &note = newLabel(*this, "StaticText7", "*Include email if you want a response.", {12, 418, 244, 20}, 9);
    note.setContainer(&rail);
    note.TabIndex = 0;

    auto &submit = NewControl<platform::PushButton>(QStringLiteral("PushButton1"));
    submit.setCaption(QStringLiteral("Submit"));
    submit.setBounds(380, 417, 89, 20);
    submit.setContainer(&rail);
    submit.TabIndex = 1;
    submit.Action = [this](platform::PushButton &button) { PushButton1_Action(button); };

    auto &cancel = NewControl<platform::PushButton>(QStringLiteral("PushButton2"));
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.setBounds(276, 417, 89, 20);
    cancel.setContainer(&rail);
    cancel.TabIndex = 2;
    cancel.Action = [this](platform::PushButton &button) { PushButton2_Action(button); };
}

platform::Label &bugreport::StaticText1() const { return ControlAs<platform::Label>(QStringLiteral("StaticText1")); }
platform::TextArea &bugreport::EditField4() const { return ControlAs<platform::TextArea>(QStringLiteral("EditField4")); }
screenshotwell &bugreport::IWell(int index) const { return ControlAs<screenshotwell>(QStringLiteral("IWell"), index); }
platform::Label &bugreport::StaticText5() const { return ControlAs<platform::Label>(QStringLiteral("StaticText5")); }
platform::Label &bugreport::StaticText6() const { return ControlAs<platform::Label>(QStringLiteral("StaticText6")); }
platform::TextField &bugreport::EditField5() const { return ControlAs<platform::TextField>(QStringLiteral("EditField5")); }
WindowbottomRail36 &bugreport::Canvas1() const { return ControlAs<WindowbottomRail36>(QStringLiteral("Canvas1")); }
platform::Label &bugreport::StaticText7() const { return ControlAs<platform::Label>(QStringLiteral("StaticText7")); }
platform::PushButton &bugreport::PushButton1() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton1")); }
platform::PushButton &bugreport::PushButton2() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton2")); }

void bugreport::Event_Open() { WindowPlacement::centreOnMainScreen(*this); }

bool bugreport::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27)))
        PushButton2().Push();
    else if (key == QString(QChar(13)) || key == QString(QChar(3)))
        PushButton1().Push();
    return false;
}

// The description never starts with the prompt sentence; one typed or pasted in is cleared
// when the field is entered again.
void bugreport::EditField4_GotFocus(platform::Control &)
{
    if (EditField4().Text().compare(QStringLiteral("Please include as much about the error as possible."),
                                    Qt::CaseInsensitive) == 0)
        EditField4().setText(QString());
}

void bugreport::PushButton1_Action(platform::PushButton &)
{
    const QDate today = QDate::currentDate();
    const QStringList thumbnails = {IWell(0).picasbase64, IWell(1).picasbase64, IWell(2).picasbase64};
    const auto record = FeedbackSubmission::bugReportRecord(today, EditField4().Text(), thumbnails, EditField5().Text());
    const auto result = FeedbackSubmission::send(FeedbackSettings::current(), QStringLiteral("bugreports"), record);
    switch (result.outcome) {
    case FeedbackSubmission::Outcome::NotConfigured:
        platform::ui().MsgBox(FeedbackSubmission::notConfiguredMessage());
        return;
    case FeedbackSubmission::Outcome::ConnectFailed:
        platform::ui().MsgBox(result.clientMessage);
        return;
    case FeedbackSubmission::Outcome::InsertFailed:
        platform::ui().MsgBox(QStringLiteral("Failed to submit this report."));
        return;
    case FeedbackSubmission::Outcome::Sent:
        playding();
        platform::ui().MsgBox(QStringLiteral("Thank you."));
        Close();
        return;
    }
}

void bugreport::PushButton2_Action(platform::PushButton &) { Close(); }
