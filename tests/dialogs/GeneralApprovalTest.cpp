// The confirmation dialog: every way of ending it, in both forms, gives the caller the answer
// of that gesture; captions never change the answer; each use starts from the layout.
#include "DialogDriver.h"

#include "core/Module1.h"
#include "dialogs/GeneralApprovalModal.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenFit.h"

#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One showing: the gesture that ends it, the form of the dialog, and the value expected in
// Module1::modalresponse afterwards.
struct ApprovalCase {
    Gesture gesture;
    bool sheet;
    bool expected;
};

// Six gestures in two forms. The answer depends on the gesture alone: the confirming button,
// Return and Enter give true, the other three false.
const ApprovalCase approvalCases[] = {
    {Gesture::ClickConfirm, false, true}, {Gesture::ClickCancel, false, false}, {Gesture::Return, false, true},
    {Gesture::Enter, false, true},        {Gesture::Escape, false, false},      {Gesture::CloseBox, false, false},
    {Gesture::ClickConfirm, true, true},  {Gesture::ClickCancel, true, false},  {Gesture::Return, true, true},
    {Gesture::Enter, true, true},         {Gesture::Escape, true, false},       {Gesture::CloseBox, true, false},
};

// Both forms are returned as their common base, so the tests drive them through the same code.
// Each call makes a new dialog, owned by the caller.
std::unique_ptr<GeneralApproval> makeApproval(bool sheet)
{
    if (sheet)
        return std::make_unique<GeneralApprovalSheet>();
    return std::make_unique<GeneralApprovalModal>();
}

} // namespace

// The answer travels through the global Module1::modalresponse. The showing blocks, so what
// happens to the open dialog is queued first with whenShown and runs inside it. The checks after
// the showing read what the caller would find.
TEST(GeneralApproval, EachGestureGivesTheCallerItsAnswerInBothForms)
{
    platform::Window mainWindow;
    mainWindow.Show();
    for (const ApprovalCase &c : approvalCases) {
        SCOPED_TRACE(std::string(gestureName(c.gesture)) + (c.sheet ? " sheet" : " modal"));
        ScriptedUI::instance().reset();
        auto dialog = makeApproval(c.sheet);
        dialog->StaticText1().setText(QStringLiteral("Do you want to delete all selected rows?"));
        dialog->PushButton1().setCaption(QStringLiteral("DELETE"));
        // Starts as false, so the check after the showing also fails if the queued action never
        // ran.
        bool shownWithoutAnswer = false;
        whenShown<GeneralApproval>([&](GeneralApproval &d) {
            // Read before any key or click, while the dialog is already open: this is where the
            // leftover true must have been cleared.
            shownWithoutAnswer = !Module1::modalresponse && !d.Answered();
            typeKey(&d, Qt::Key_X); // a letter leaves the dialog open and answers nothing
            EXPECT_FALSE(d.IsClosed());
            perform(c.gesture, d, d.PushButton1(), d.PushButton2(), &d);
        });
        Module1::modalresponse = true; // left over from an earlier use: cleared before showing
        if (c.sheet)
            dialog->ShowModalWithin(&mainWindow);
        else
            dialog->ShowModal();
        EXPECT_TRUE(shownWithoutAnswer);
        // A closed dialog can still be asked, since the pointer owns it until the end of the
        // round.
        EXPECT_TRUE(dialog->IsClosed());
        EXPECT_EQ(Module1::modalresponse, c.expected);
        // The answer is global and outlives the dialog, so it is put back for whatever runs next.
        Module1::modalresponse = false;
    }
    mainWindow.Close();
}

// A question whose confirming button destroys data: only a click confirms; every key keeps
// the data, and the keeping button is the default one and has the focus.
TEST(GeneralApproval, AQuestionThatDestroysDataConfirmsOnlyByAClick)
{
    platform::Window mainWindow;
    mainWindow.Show();
    // The close box is not among these gestures; the test above covers it for an ordinary
    // question.
    for (const bool sheet : {false, true})
        for (Gesture gesture : {Gesture::ClickConfirm, Gesture::Return, Gesture::Enter, Gesture::Escape}) {
            SCOPED_TRACE(std::string(gestureName(gesture)) + (sheet ? " sheet" : " modal"));
            ScriptedUI::instance().reset();
            auto dialog = makeApproval(sheet);
            dialog->PushButton1().setCaption(QStringLiteral("DELETE"));
            dialog->DestroysData();
            whenShown<GeneralApproval>([&](GeneralApproval &d) {
                EXPECT_TRUE(d.PushButton2().Default());
                EXPECT_FALSE(d.PushButton1().Default());
                EXPECT_EQ(d.PushButton1().button()->text(), QStringLiteral("&DELETE")) << "Alt+D presses it";
                // Keys go to the widget with the focus, as they would for a user, so Return
                // reaches the keeping button if that has it. Without a focused widget the dialog
                // itself receives them.
                QWidget *focused = QApplication::focusWidget();
                perform(gesture, d, d.PushButton1(), d.PushButton2(), focused ? focused : &d);
            });
            if (sheet)
                dialog->ShowModalWithin(&mainWindow);
            else
                dialog->ShowModal();
            EXPECT_TRUE(dialog->IsClosed());
            // Return and Enter confirm an ordinary question, but after DestroysData they must give
            // false, as Escape does.
            EXPECT_EQ(Module1::modalresponse, gesture == Gesture::ClickConfirm);
            Module1::modalresponse = false;
        }
    mainWindow.Close();
}

// The answer belongs to the button, not to its text: PushButton2 gives false as "No", and
// PushButton1 gives true as "IMPORT".
TEST(GeneralApproval, CaptionsDoNotChangeWhatTheButtonsAnswer)
{
    ScriptedUI::instance().reset();
    GeneralApprovalModal grab;
    grab.PushButton1().setCaption(QStringLiteral("GRAB"));
    grab.PushButton2().setCaption(QStringLiteral("No"));
    whenShown<GeneralApproval>([](GeneralApproval &d) { clickButton(d.PushButton2()); });
    grab.ShowModal();
    EXPECT_FALSE(Module1::modalresponse);

    GeneralApprovalModal import;
    import.PushButton1().setCaption(QStringLiteral("IMPORT"));
    // Queued just before its own showing, because each queued action serves one modal dialog.
    whenShown<GeneralApproval>([](GeneralApproval &d) { clickButton(d.PushButton1()); });
    import.ShowModal();
    EXPECT_TRUE(Module1::modalresponse);
    Module1::modalresponse = false;
}

// The first dialog is changed and destroyed before the next is made. Any text kept between uses
// would appear in the second one in place of the layout's.
TEST(GeneralApproval, EachUseStartsFromTheLayoutAndTakesTheMainWindowWhenItOpens)
{
    {
        GeneralApprovalSheet view;
        view.PushButton1().setCaption(QStringLiteral("DELETE"));
        view.StaticText1().setText(
            QStringLiteral("\nAre you sure you want to delete the VIEW: v?\nYou will not be able "
                           "to undo this action."));
    }
    GeneralApprovalSheet next;
    EXPECT_EQ(next.PushButton1().Caption(), QStringLiteral("Okay"));
    EXPECT_EQ(next.PushButton2().Caption(), QStringLiteral("Cancel"));
    // The layout's own text, with lines parted by carriage returns: five lines in the sheet, three
    // in the modal form. Callers replace it before showing.
    EXPECT_EQ(next.StaticText1().Text(), QStringLiteral("1\r2\r3\r4\r5"));
    EXPECT_EQ(next.Title(), QStringLiteral("Approval Request"));
    EXPECT_EQ(QSize(next.Width(), next.Height()), QSize(349, 140));
    // The dialog counts as open once constructed, before it is shown, and has by then taken its
    // parent window from Module1::pwindow.
    EXPECT_TRUE(next.IsOpen());
    EXPECT_EQ(next.parentwindow, Module1::pwindow);

    GeneralApprovalModal modal;
    EXPECT_EQ(modal.StaticText1().Text(), QStringLiteral("1\r2\r3"));
    EXPECT_EQ(QSize(modal.Width(), modal.Height()), QSize(331, 147));
    const auto &cancel = modal.PushButton2();
    const auto &confirm = modal.PushButton1();
    EXPECT_EQ(QRect(cancel.Left(), cancel.Top(), cancel.Width(), cancel.Height()), QRect(117, 114, 89, 20));
    // Cancel ends at 117 + 89 = 206, so the confirming button starts at 224.
    EXPECT_EQ(confirm.Left() - (cancel.Left() + cancel.Width()), 18) << "Cancel stands left of Okay, 18 apart";
}

// The window's placement puts it there as it shows (ScreenFitTest).
TEST(GeneralApproval, ModalFormOpensOnTheCallingWindow)
{
    platform::Window caller;
    GeneralApprovalModal dialog;
    dialog.PlaceOver(caller);
    // Owner and role are recorded by PlaceOver and can be read without showing either window. The
    // role is Sheet although this is the modal form.
    EXPECT_EQ(ScreenFit::ownerOf(dialog), &caller);
    EXPECT_EQ(ScreenFit::roleOf(dialog), ScreenFit::Role::Sheet);
}

TEST(GeneralApproval, Screenshots)
{
    ScriptedUI::instance().reset();
    platform::Window mainWindow;
    mainWindow.setContentSize(700, 400);
    mainWindow.Show();
    GeneralApprovalSheet sheet;
    sheet.StaticText1().setText(QStringLiteral("Are you sure you want to delete tables: a, b, c"));
    // The picture has to be taken inside the action, before the click: the click ends the showing,
    // and ShowModalWithin returns only after that.
    whenShown<GeneralApproval>([](GeneralApproval &d) {
        saveScreenshot(&d, QStringLiteral("dialogs-general-approval-sheet"));
        clickButton(d.PushButton1());
    });
    sheet.ShowModalWithin(&mainWindow);
    EXPECT_TRUE(Module1::modalresponse);
    Module1::modalresponse = false;

    GeneralApprovalModal modal;
    modal.StaticText1().setText(QStringLiteral("Would you like to grab the headers?"));
    modal.PushButton1().setCaption(QStringLiteral("GRAB"));
    modal.PushButton2().setCaption(QStringLiteral("No"));
    whenShown<GeneralApproval>([](GeneralApproval &d) {
        saveScreenshot(&d, QStringLiteral("dialogs-general-approval-modal"));
        clickButton(d.PushButton2());
    });
    modal.ShowModal();
    EXPECT_FALSE(Module1::modalresponse);
    mainWindow.Close();
}
