// The text input dialog: the text comes back exactly as typed on OK, Return and Enter (also
// typed in the field), never on Cancel, Escape or the close box; masked entry; a fresh dialog
// per use; moving it by its background; placing the window form.
#include "DialogDriver.h"

#include "core/Module1.h"
#include "dialogs/InputApprovalModal.h"
#include "dialogs/InputApprovalSheet.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TextField.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives InputApprovalSheet and InputApprovalModal through their common base InputApproval, with
// scripted typing, keys and mouse events. For a modal show the test first registers an action with
// whenShown; it answers the dialog while ShowModal or ShowModalWithin waits, and the answer is
// then read from Module1::modalresponse and Module1::dialoguetext. Those globals outlive a dialog,
// so the main test plants a stale text before a show and sets the response flag back to false
// after it. The drag test uses Show instead, which returns at once, and sends its mouse events by
// screen position.
struct InputCase {
    Gesture gesture;
    const char *typed;
    bool expectedResponse;
    const char *expectedText;
};

// The three refusing gestures expect an empty text although "typed" was entered, while confirming
// an empty field is a valid answer: only the response flag tells that case from a cancel.
const InputCase inputCases[] = {
    {Gesture::ClickConfirm, "favourite one", true, "favourite one"},
    {Gesture::ClickConfirm, "", true, ""},
    {Gesture::Return, "  blanks kept  ", true, "  blanks kept  "},
    {Gesture::Enter, "x|y", true, "x|y"},
    {Gesture::ClickCancel, "typed", false, ""},
    {Gesture::Escape, "typed", false, ""},
    {Gesture::CloseBox, "typed", false, ""},
};

// The caller owns the dialog and must remember which form it asked for, because the base pointer
// does not say whether to show it with ShowModalWithin or ShowModal.
std::unique_ptr<InputApproval> makeInput(bool sheet)
{
    if (sheet)
        return std::make_unique<InputApprovalSheet>();
    return std::make_unique<InputApprovalModal>();
}

} // namespace

TEST(InputApproval, TextComesBackExactlyAsTypedOnlyWhenConfirmed)
{
    platform::Window mainWindow;
    mainWindow.Show();
    for (bool sheet : {true, false}) {
        for (const InputCase &c : inputCases) {
            SCOPED_TRACE(std::string(gestureName(c.gesture)) + " '" + c.typed + (sheet ? "' sheet" : "' modal"));
            ScriptedUI::instance().reset();
            auto dialog = makeInput(sheet);
            dialog->StaticText1().setText(QStringLiteral("What would you like to name this query?"));
            // The action has to be registered before the show, since the modal call returns only
            // once something has answered the dialog. In this dialog PushButton3 confirms and
            // PushButton4 cancels; other dialogs number their buttons differently.
            whenShown<InputApproval>([&](InputApproval &d) {
                QLineEdit *field = d.EditField1().lineEdit();
                QTest::keyClicks(field, QString::fromUtf8(c.typed));
                perform(c.gesture, d, d.PushButton3(), d.PushButton4(), field);
            });
            // With "abc" planted, the cancelling cases pass only if the show really empties the
            // global, not merely if nothing writes to it.
            Module1::dialoguetext = QStringLiteral("abc"); // an earlier dialog's text
            if (sheet)
                dialog->ShowModalWithin(&mainWindow);
            else
                dialog->ShowModal();
            EXPECT_TRUE(dialog->IsClosed());
            EXPECT_EQ(Module1::modalresponse, c.expectedResponse);
            EXPECT_EQ(Module1::dialoguetext, QString::fromUtf8(c.expectedText));
            Module1::modalresponse = false;
        }
    }
    mainWindow.Close();
}

TEST(InputApproval, SheetFocusesTheFieldAndEveryUseStartsPlain)
{
    ScriptedUI::instance().reset();
    {
        // The inner scope destroys the key prompt before the next sheet is built, so the checks
        // below would notice a caption or masking kept outside the object.
        InputApprovalSheet keyPrompt;
        keyPrompt.StaticText1().setText(QStringLiteral("secret.db\rThis database may be encrypted.\rEncryption Key:"));
        keyPrompt.EditField1().setPassword(true);
        // Each carriage return starts a line of its own on screen: the file's name heads the prompt.
        const auto *shown = keyPrompt.StaticText1().findChild<QLabel *>();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text().split(QLatin1Char('\n')).first(), QStringLiteral("secret.db"));
        EXPECT_EQ(keyPrompt.EditField1().lineEdit()->echoMode(), QLineEdit::Password);
        whenShown<InputApproval>([](InputApproval &d) {
            EXPECT_EQ(d.focusWidget(), d.EditField1().lineEdit()) << "typing goes to the field at once";
            QTest::keyClicks(d.EditField1().lineEdit(), QStringLiteral("key"));
            saveScreenshot(&d, QStringLiteral("dialogs-input-approval-sheet-key"));
            // Escape goes to the dialog itself here, not to the field, after "key" has already
            // been typed.
            typeKey(&d, Qt::Key_Escape);
        });
        keyPrompt.ShowModal();
        EXPECT_FALSE(Module1::modalresponse);
        EXPECT_TRUE(Module1::dialoguetext.isEmpty()) << "a cancelled key is not handed over";
    }
    InputApprovalSheet next;
    // The first prompt changed its label and its echo mode; a new sheet must show the layout's own
    // values for both.
    EXPECT_EQ(next.StaticText1().Text(), QStringLiteral("Label:"));
    EXPECT_TRUE(next.EditField1().Text().isEmpty());
    EXPECT_EQ(next.EditField1().lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(next.Title(), QStringLiteral("Input Modal"));
    EXPECT_EQ(QSize(next.Width(), next.Height()), QSize(306, 153));
    EXPECT_EQ(next.startx, 0);
    EXPECT_EQ(next.starty, 0);
}

namespace {
// A mouse event on the dialog's content area with the pointer at a screen position.
void sendMouse(InputApproval &dialog, QEvent::Type type, QPoint screen, Qt::MouseButtons buttons)
{
    QWidget *area = dialog.contentArea();
    // The receiver is looked up anew for the point of this event. A real drag would keep going to
    // the widget that was pressed, so here a move that ends over another control is sent to that
    // control.
    QWidget *target = area->childAt(area->mapFromGlobal(screen));
    if (!target)
        target = area;
    // The event carries the position twice: relative to its receiver and on the screen. The screen
    // position stays meaningful while the window moves under the pointer.
    const QPointF local = target->mapFromGlobal(QPointF(screen));
    // The left button is named as the cause for moves too; what is held down is told by `buttons`,
    // which is NoButton for a release.
    QMouseEvent event(type, local, QPointF(screen), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
} // namespace

TEST(InputApproval, DraggingTheBackgroundMovesTheWindowButDraggingAControlDoesNot)
{
    InputApprovalModal dialog;
    // Show does not wait, so the test can send events from outside and check the window between
    // them.
    dialog.Show();
    dialog.move(200, 100);
    // Pending move and layout events are handled first, so that the screen positions computed next
    // belong to the window at (200, 100).
    QApplication::processEvents();
    const QPoint background = dialog.contentArea()->mapToGlobal(QPoint(5, 140));
    // Guards the premise of the test: were a control at (5, 140), the press would test that
    // control and not the background.
    ASSERT_EQ(dialog.contentArea()->childAt(QPoint(5, 140)), nullptr);

    sendMouse(dialog, QEvent::MouseButtonPress, background, Qt::LeftButton);
    EXPECT_EQ(dialog.startx, background.x());
    sendMouse(dialog, QEvent::MouseMove, background + QPoint(10, -5), Qt::LeftButton);
    // The pointer went 10 right and 5 up, so (200, 100) becomes (210, 95).
    EXPECT_EQ(dialog.pos(), QPoint(210, 95));
    // The start point follows the pointer after a move, so the next move adds only its own
    // distance and not the whole drag again.
    EXPECT_EQ(dialog.startx, background.x() + 10);
    EXPECT_EQ(dialog.starty, background.y() - 5);
    sendMouse(dialog, QEvent::MouseButtonRelease, background + QPoint(10, -5), Qt::NoButton);

    // A press on the field followed by a drag leaves the window where it is.
    const QPoint onField = dialog.EditField1().mapToGlobal(QPoint(5, 5));
    sendMouse(dialog, QEvent::MouseButtonPress, onField, Qt::LeftButton);
    sendMouse(dialog, QEvent::MouseMove, onField + QPoint(30, 30), Qt::LeftButton);
    sendMouse(dialog, QEvent::MouseButtonRelease, onField + QPoint(30, 30), Qt::NoButton);
    EXPECT_EQ(dialog.pos(), QPoint(210, 95));
    dialog.Close();
}

TEST(InputApproval, WindowFormIsPlacedOverTheHelpWindow)
{
    platform::Window help;
    InputApprovalModal dialog;
    dialog.PlaceOver(help);
    // PlaceOver alone records the owner and the role; neither window is shown in this test.
    EXPECT_EQ(ScreenFit::ownerOf(dialog), &help);
    EXPECT_EQ(ScreenFit::roleOf(dialog), ScreenFit::Role::Sheet);
}

TEST(InputApproval, WindowFormScreenshot)
{
    ScriptedUI::instance().reset();
    InputApprovalModal dialog;
    dialog.StaticText1().setText(QStringLiteral("What would you like to name this topic?"));
    whenShown<InputApproval>([](InputApproval &d) {
        QTest::keyClicks(d.EditField1().lineEdit(), QStringLiteral("Getting started"));
        saveScreenshot(&d, QStringLiteral("dialogs-input-approval-modal"));
        clickButton(d.PushButton3());
    });
    dialog.ShowModal();
    EXPECT_EQ(Module1::dialoguetext, QStringLiteral("Getting started"));
    Module1::modalresponse = false;
}
