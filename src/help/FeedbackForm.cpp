/*
 * Holds what the feedback forms share: building their common controls, guarding typed text against
 * loss, and sending a row. A form passes the names of its submit and cancel buttons to the
 * constructor, makes its controls with the building methods, and calls sendRow from its submit
 * handler. Escape, the close box and quitting the program all go through one question about
 * throwing the text away.
 */
#include "help/FeedbackForm.h"

#include "controls/WindowbottomRail36.h"
#include "help/FeedbackSettings.h"
#include "help/FeedbackSubmission.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Quitting.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"

#include <QtCore/QRect>
#include <QtGui/QCloseEvent>

// Keeps only the names, as the buttons do not exist yet. They must match the names later given to
// newRailButton, because the key handler finds the buttons by them.
FeedbackForm::FeedbackForm(const QString &submitButton, const QString &cancelButton)
    : submitButton_(submitButton), cancelButton_(cancelButton)
{
}

FeedbackForm::~FeedbackForm() = default;

platform::Label &FeedbackForm::StaticText1() const { return ControlAs<platform::Label>(QStringLiteral("StaticText1")); }
WindowbottomRail36 &FeedbackForm::Canvas1() const { return ControlAs<WindowbottomRail36>(QStringLiteral("Canvas1")); }
platform::PushButton &FeedbackForm::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &FeedbackForm::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}

namespace {
// Whether the user has typed anything into the form's fields.
bool holdsTypedText(const platform::Window &form, const QString &untyped)
{
    // A text equal to `untyped` counts as not typed, so a form that starts with a text of its own
    // does not ask about it until that text is changed.
    const auto typed = [&untyped](const QString &text) { return !text.isEmpty() && text != untyped; };
    // Goes through the controls by type, so a text field added to a form is covered without a
    // change here; labels and buttons fail both casts.
    for (platform::Control *control : form.Controls()) {
        if (auto *area = dynamic_cast<platform::TextArea *>(control); area && typed(area->Text()))
            return true;
        if (auto *field = dynamic_cast<platform::TextField *>(control); field && typed(field->Text()))
            return true;
    }
    return false;
}

// A key pressed by chance must not throw a typed report away: Cancel is the default.
bool throwsAwayTypedText(const platform::Window &form, const QString &untyped)
{
    // True means the form may go. With nothing typed the left side is already true and no box
    // appears; otherwise any answer but Ok keeps the form.
    return !holdsTypedText(form, untyped) ||
           platform::ui().Ask(QStringLiteral("Throw away this report?"), 1 + 256) == platform::MsgBoxAnswer::Ok;
}
} // namespace

bool FeedbackForm::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27))) {
        // Pushes the button instead of closing directly, so the form's own cancel handler runs.
        if (throwsAwayTypedText(*this, untypedText))
            ControlAs<platform::PushButton>(cancelButton_).Push();
        // Escape is reported the same way when the user chose to keep the text.
        return true;
    }
    if (key == QString(QChar(13)) || key == QString(QChar(3)))
        ControlAs<platform::PushButton>(submitButton_).Push();
    return false;
}

// True refuses the close. Quitting with typed text and answering Cancel makes throwsAwayTypedText
// false and this true.
bool FeedbackForm::Event_CancelClose(bool appQuitting)
{
    // An ordinary close is let through here, since closeEvent asks for the close box. When the
    // quit answers boxes itself, neither place asks.
    if (!appQuitting || platform::Quitting::AnswersBoxes())
        return false;
    return !throwsAwayTypedText(*this, untypedText);
}

// The window system's close request (the close box) comes as a spontaneous event; the form's
// own Close() does not.
void FeedbackForm::closeEvent(QCloseEvent *event)
{
    // The question stands last in the condition, so the box opens only when the other tests have
    // all passed.
    if (event->spontaneous() && !IsClosed() && !platform::Quitting::AnswersBoxes() &&
        !throwsAwayTypedText(*this, untypedText)) {
        // An ignored close event leaves the window open in Qt; the base class must not see it,
        // hence the return.
        event->ignore();
        return;
    }
    platform::Window::closeEvent(event);
}

// ---- building -------------------------------------------------------------------------------

platform::Label &FeedbackForm::newLabel(const char *name, const char *text, const QRect &place, double size)
{
    auto &label = NewControl<platform::Label>(QString::fromLatin1(name));
    label.setBounds(place.x(), place.y(), place.width(), place.height());
    label.setText(QString::fromUtf8(text));
    label.setTextSize(size);
    label.setLocks(true, true, false, false);
    return label;
}

platform::TextArea &FeedbackForm::newDescription(const char *name, const QRect &place, int tabIndex)
{
    auto &description = NewControl<platform::TextArea>(QString::fromLatin1(name));
    description.setBounds(place.x(), place.y(), place.width(), place.height());
    description.setTextSize(11);
    description.setTextColor(Qt::black);
    description.setBackColor(Qt::white);
    description.setAcceptTabs(false);
    description.setLocks(true, true, false, false);
    description.TabIndex = tabIndex;
    return description;
}

// The name is fixed because Canvas1() looks for it, and newEmailNote and newRailButton use
// Canvas1() as their container. A form therefore makes one rail, before either of them.
WindowbottomRail36 &FeedbackForm::newRail(const QRect &place, int tabIndex)
{
    auto &rail = NewControl<WindowbottomRail36>(QStringLiteral("Canvas1"));
    rail.setBounds(place.x(), place.y(), place.width(), place.height());
    rail.drawdivider = true;
    rail.includeresizer = false;
    rail.setAcceptFocus(false);
    rail.setLocks(true, false, true, true);
    rail.TabIndex = tabIndex;
    return rail;
}

platform::Label &FeedbackForm::newEmailNote(const char *name, const QRect &place)
{
    // The place is in the window's coordinates although the rail becomes the container: in the
    // feature request form the note's top of 256 lies 8 below the rail's top of 248.
    auto &note = newLabel(name, "*Include email if you want a response.", place, 9);
    note.setContainer(&Canvas1());
    note.setTextColor(QColor(0x33, 0x33, 0x33)); // fixed, as the rail's light picture under it
    note.TabIndex = 0;
    return note;
}

// All rail buttons are 89 by 20, so the caller gives only the corner, in window coordinates like
// the note's. The caller sets the Action on the button returned.
platform::PushButton &FeedbackForm::newRailButton(const char *name, const char *caption, int left, int top,
                                                  int tabIndex)
{
    auto &button = NewControl<platform::PushButton>(QString::fromLatin1(name));
    button.setCaption(QString::fromLatin1(caption));
    button.setBounds(left, top, 89, 20);
    button.setContainer(&Canvas1());
    button.TabIndex = tabIndex;
    return button;
}

// ---- sending --------------------------------------------------------------------------------

bool FeedbackForm::sendRow(const QString &table, const platform::DatabaseRecord &record,
                           const QString &connectFailedText)
{
    // The settings are fetched anew for each attempt. Every failure shows one message box and
    // returns false; only a sent row returns true, without a box, leaving the caller to close the
    // form.
    const auto result = FeedbackSubmission::send(FeedbackSettings::current(), table, record);
    switch (result.outcome) {
    case FeedbackSubmission::Outcome::NotConfigured:
        platform::ui().MsgBox(FeedbackSubmission::notConfiguredMessage());
        return false;
    case FeedbackSubmission::Outcome::ConnectFailed:
        // A form that passes no text of its own shows the database client's message instead.
        platform::ui().MsgBox(connectFailedText.isEmpty() ? result.clientMessage : connectFailedText);
        return false;
    case FeedbackSubmission::Outcome::InsertFailed:
        platform::ui().MsgBox(QStringLiteral("Failed to submit this report."));
        return false;
    case FeedbackSubmission::Outcome::Sent: return true;
    }
    // Reached only by an outcome outside the cases above, which then counts as not sent.
    return false;
}
