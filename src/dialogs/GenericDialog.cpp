/*
 * Carries a dialog's answer from its buttons to the caller through the Module1 globals, and
 * supplies the frame and controls that derived dialogs are built from. A show clears the globals,
 * blocks until the window closes and then publishes the answer stored in the object. Buttons store
 * theirs through answerAndClose; a close without a button stores the derived class's cancelAnswer
 * instead.
 */
#include "dialogs/GenericDialog.h"

#include "core/Module1.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TextField.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

GenericDialog::GenericDialog() = default;

void GenericDialog::ClearAnswerGlobals()
{
    Module1::modalresponse = false;
    Module1::dialoguetext.clear();
    Module1::dialoguecheckbox = false;
}

QString GenericDialog::TakeDialogueText()
{
    // The global is replaced after the copy, so the returned string is what still holds the text.
    QString text = Module1::dialoguetext;
    Module1::dialoguetext = QString();
    return text;
}

void GenericDialog::PlaceOver(const platform::Window &caller)
{
    ScreenFit::setOwner(*this, &caller, ScreenFit::Role::Sheet);
}

void GenericDialog::ShowModal()
{
    // Clearing comes before the blocking show, so an answer left by an earlier dialog cannot be
    // taken for this one's.
    ClearAnswerGlobals();
    platform::Window::ShowModal();
    publishAnswer();
}

void GenericDialog::ShowModalWithin(platform::Window *parent)
{
    ClearAnswerGlobals();
    platform::Window::ShowModalWithin(parent);
    publishAnswer();
}

void GenericDialog::answerAndClose(const DialogAnswer &answer)
{
    answer_ = answer;
    // Must be set before Close(): Event_Close would otherwise replace the button's answer with the
    // cancelling one.
    answered_ = true;
    publishAnswer();
    Close();
}

void GenericDialog::publishAnswer() const
{
    // Called when the answer is given and again when the show returns. If sheet A answers True and
    // sheet B, opened above it, then answers False, the second call puts True back for A's caller.
    // An unanswered dialog leaves the globals as they are.
    if (!answered_)
        return;
    Module1::modalresponse = answer_.modalresponse;
    if (answer_.writesText)
        Module1::dialoguetext = answer_.dialoguetext;
    if (answer_.writesCheckbox)
        Module1::dialoguecheckbox = answer_.dialoguecheckbox;
}

// A close that no button answered (the close box, or the window system closing it).
void GenericDialog::Event_Close()
{
    if (answered_)
        return;
    answer_ = cancelAnswer();
    answered_ = true;
    publishAnswer();
}

void GenericDialog::keyPressEvent(QKeyEvent *event)
{
    commandKeyDown_ = event->modifiers().testFlag(Qt::ControlModifier);
    // Qt numbers the keys A to Z like the capital letters, so the code converts directly to a
    // character. Ctrl+C reaches the handler as "c", Ctrl+Shift+C as "C". The event is accepted
    // whatever the handler returns.
    if (commandKeyDown_ && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        // The window system hands Ctrl+letter over as a control character; the key handlers
        // look for the letter itself, with the Command key down.
        const QChar letter(event->key());
        Event_KeyDown(event->modifiers().testFlag(Qt::ShiftModifier) ? QString(letter) : QString(letter.toLower()));
        event->accept();
    } else {
        platform::Window::keyPressEvent(event);
    }
    // The flag holds only while the key is being handled, so a later call outside a key press
    // doesn't see Ctrl as held.
    commandKeyDown_ = false;
}

void GenericDialog::keepDataByDefault(platform::PushButton &keeper, platform::PushButton &destroyer)
{
    // Held in a QPointer, which becomes null if the button is deleted, so dataKeeper() then
    // returns null.
    keeper_ = &keeper;
    destroyer.setDefault(false);
    keeper.setDefault(true);
    // "Delete" becomes "&Delete", which answers to Alt+D; a caption that already has an ampersand
    // is kept. A caption set after this call would lose the added mnemonic.
    QString caption = destroyer.Caption();
    if (!caption.contains(QLatin1Char('&')))
        destroyer.setCaption(caption.prepend(QLatin1Char('&')));
}

platform::PushButton *GenericDialog::dataKeeper() const { return keeper_.data(); }

// The keeping button has the focus when the question shows: Space, like Return, keeps the data.
void GenericDialog::showEvent(QShowEvent *event)
{
    // The base class handles the show first, so the focus set below is the one that stays.
    platform::Window::showEvent(event);
    if (keeper_)
        keeper_->button()->setFocus(Qt::OtherFocusReason);
}

bool GenericDialog::isEscape(const QString &key) { return key == QString(QChar(27)); }

bool GenericDialog::isReturnOrEnter(const QString &key)
{
    // Compares with one-character strings: 13 is Return and 3 is Enter, and both count as the same
    // key here.
    return key == QString(QChar(13)) || key == QString(QChar(3));
}

void GenericDialog::applyFrame(const DialogFrame &frame)
{
    setTitle(QString::fromUtf8(frame.title));
    if (frame.sheet)
        setFrame(Frame::Sheet);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(frame.resizeable);
    setContentSize(frame.width, frame.height);
    // The prompt's text is fixed black, so its surface is fixed too, whatever the palette.
    setBackColor(frame.whiteBackground ? QColor(Qt::white) : QColor(0xEF, 0xEF, 0xEF));
}

platform::Label &GenericDialog::newPromptLabel(const QString &name, const ControlPlace &place, const QString &text)
{
    auto &label = NewControl<platform::Label>(name);
    label.setBounds(place.left, place.top, place.width, place.height);
    label.TabIndex = place.tabIndex;
    label.setText(text);
    label.setMultiline(true);
    label.setTextAlign(1);
    label.setTextColor(Qt::black);
    label.setTextFont(QStringLiteral("System"));
    label.setTextSize(12);
    label.setBold(true);
    label.setSelectable(false);
    return label;
}

platform::PushButton &GenericDialog::newButton(const QString &name, const ControlPlace &place, const QString &caption)
{
    auto &button = NewControl<platform::PushButton>(name);
    button.setBounds(place.left, place.top, place.width, place.height);
    button.TabIndex = place.tabIndex;
    button.setCaption(caption);
    button.setTextFont(QStringLiteral("System"));
    // Default locks hold a button to the left and top; a form whose buttons must follow other
    // edges sets its own afterwards.
    button.setLocks(true, true, false, false);
    return button;
}

platform::TextField &GenericDialog::newEntryField(const QString &name, const ControlPlace &place)
{
    auto &field = NewControl<platform::TextField>(name);
    field.setBounds(place.left, place.top, place.width, place.height);
    field.TabIndex = place.tabIndex;
    field.setHasBorder(true);
    field.setBackColor(Qt::white);
    field.setTextColor(Qt::black);
    field.setTextFont(QStringLiteral("System"));
    field.setTextSize(12);
    field.setLocks(true, true, true, false);
    return field;
}
