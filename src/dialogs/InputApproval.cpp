/*
 * Asks for one line of text with an OK and a Cancel button, and lets the user move the window by
 * dragging its background. OK hands the field's text to answerAndClose, while Cancel and Escape
 * give an answer that writes no text. For dragging, eventFilter records the pointer's screen
 * position, has the press claimed through Event_MouseDown and then turns each move into a call of
 * Event_MouseDrag.
 */
#include "dialogs/InputApproval.h"

#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"

#include <QtGui/QMouseEvent>

// The layout table is held by reference and must live as long as the dialog.
InputApproval::InputApproval(const FormLayout &layout) : layout_(layout)
{
    Layout();
    CreateControls();
}

void InputApproval::Layout() { applyFrame(layout_.frame); }

void InputApproval::CreateControls()
{
    auto &prompt = newPromptLabel(QStringLiteral("StaticText1"), layout_.staticText1, QStringLiteral("Label:"));
    prompt.setLocks(true, true, true, false);
    newEntryField(QStringLiteral("EditField1"), layout_.editField1);
    auto &ok = newButton(QStringLiteral("PushButton3"), layout_.pushButton3, QStringLiteral("OK"));
    ok.Action = platform::Bind(this, &InputApproval::PushButton3_Action);
    auto &cancel = newButton(QStringLiteral("PushButton4"), layout_.pushButton4, QStringLiteral("Cancel"));
    cancel.Action = platform::Bind(this, &InputApproval::PushButton4_Action);
    applyTabOrder();
}

platform::Label &InputApproval::StaticText1() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText1"));
}

platform::TextField &InputApproval::EditField1() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField1"));
}

platform::PushButton &InputApproval::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}

platform::PushButton &InputApproval::PushButton4() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton4"));
}

void InputApproval::PushButton3_Action(platform::PushButton &)
{
    DialogAnswer answer;
    answer.modalresponse = true;
    // Without this flag publishAnswer would skip the text and the caller would find dialoguetext
    // empty. An empty entry is still a confirmed answer.
    answer.writesText = true;
    answer.dialoguetext = EditField1().Text();
    answerAndClose(answer);
}

void InputApproval::PushButton4_Action(platform::PushButton &) { answerAndClose(cancelAnswer()); }

DialogAnswer InputApproval::cancelAnswer() const { return DialogAnswer{}; }

bool InputApproval::Event_KeyDown(const QString &key)
{
    if (isEscape(key))
        PushButton4().Push();
    else if (isReturnOrEnter(key))
        PushButton3().Push();
    return false;
}

// Only a press on the background starts a move; a press on a control belongs to the control.
bool InputApproval::Event_MouseDown(int x, int y)
{
    if (contentArea()->childAt(x, y))
        return false;
    // The drag starts from the screen position that eventFilter stored just before this call, not
    // from x and y, which are relative to the content area.
    startx = pointer_.x();
    starty = pointer_.y();
    return true;
}

void InputApproval::Event_MouseDrag(int, int)
{
    // Works in screen coordinates, since positions inside the window shift as the window moves.
    // With the start at 500, the pointer at 512 and Left() at 100, the window goes to 112 and 512
    // becomes the new start.
    const int64_t dx = pointer_.x() - startx;
    const int64_t dy = pointer_.y() - starty;
    setLeft(int(Left() + dx));
    setTop(int(Top() + dy));
    // The pointer itself has not moved with the window: its position is read again.
    startx = pointer_.x();
    starty = pointer_.y();
}

// The window reports presses on its background; the drag steps that follow a claimed press
// are picked up here, with the pointer's screen position of each event.
bool InputApproval::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentArea()) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Stored before the base class sees the press, because Event_MouseDown copies it as
            // the start of the drag.
            pointer_ = mouse->globalPosition().toPoint();
            if (type == QEvent::MouseButtonPress) {
                dragging_ = GenericDialog::eventFilter(watched, event); // true when Event_MouseDown claimed it
                return dragging_;
            }
            // Requires a claimed press and a button still held, so a move after a release that
            // never arrived here doesn't drag the window.
            if (type == QEvent::MouseMove && dragging_ && mouse->buttons() != Qt::NoButton) {
                const QPoint p = mouse->position().toPoint();
                Event_MouseDrag(p.x(), p.y());
                return true;
            }
            // Ends the drag but lets the release go on to the base class, unlike the drag moves,
            // which stop here.
            if (type == QEvent::MouseButtonRelease)
                dragging_ = false;
        }
    }
    return GenericDialog::eventFilter(watched, event);
}
