// The name input dialog: names come back exactly as typed with the tick of the box, the
// reserved name is refused whichever way OK is given, hidden boxes answer False, and the
// window form places itself over the main window.
#include "DialogDriver.h"

#include "core/Module1.h"
#include "dialogs/InputCheckboxModal.h"
#include "dialogs/InputCheckboxSheet.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

namespace {

// Drives the name dialog in both forms, InputCheckboxSheet and InputCheckboxModal, through their
// base InputCheckbox. An action registered with whenShown types, ticks and confirms or cancels
// while the modal show waits, and the test then compares the three answer globals of Module1:
// response, text and checkbox. A reserved name keeps the dialog open, so typeAndConfirm has to
// cancel it before the show can return. The owner of the window form travels through another
// global, Module1::pwindow, which has to be set before the dialog is built.
const QString reservedMessage = QStringLiteral("This is a reserved word.  Please select another name for this table.");

struct NameCase {
    const char *name;
    bool reserved;
};

// The reserved word is matched in any letter case but only as the whole text: "RelationShips" is
// refused, while a blank before or after it, or a digit at the end, makes an ordinary name. An
// empty name is accepted as well.
const NameCase nameCases[] = {
    {"relationships", true},
    {"RELATIONSHIPS", true},
    {"RelationShips", true},
    {" relationships", false},
    {"relationships ", false},
    {"relationships1", false},
    {"", false},
    {"orders Copy", false},
};

// Types `name` and confirms with `gesture`; a refused name leaves the dialog open, which the
// action then cancels so that the show returns.
void typeAndConfirm(InputCheckbox &d, const QString &name, Gesture gesture, bool &stayedOpen)
{
    // keyClicks adds to what the field holds, so it is emptied first.
    d.EditField1().setText(QString());
    QTest::keyClicks(d.EditField1().lineEdit(), name);
    perform(gesture, d, d.PushButton1(), d.PushButton2(), d.EditField1().lineEdit());
    // A refusal gives no return value; it shows only in the dialog still being open after the
    // confirming gesture.
    stayedOpen = !d.IsClosed();
    if (stayedOpen) {
        EXPECT_EQ(d.EditField1().Text(), name) << "the refused text stays as typed";
        EXPECT_FALSE(d.Answered());
        // Without this Cancel the modal show would keep waiting. It is also why a refused name
        // ends with a false response and an empty text in the caller's checks.
        clickButton(d.PushButton2());
    }
}

} // namespace

TEST(InputCheckbox, ReservedNameIsRefusedAndEveryOtherNameReturnedAsTyped)
{
    for (Gesture gesture : {Gesture::ClickConfirm, Gesture::Return, Gesture::Enter}) {
        for (const NameCase &c : nameCases) {
            const QString name = QString::fromUtf8(c.name);
            SCOPED_TRACE(std::string(gestureName(gesture)) + " '" + c.name + "'");
            auto &ui = ScriptedUI::instance();
            ui.reset();
            InputCheckboxSheet dialog;
            dialog.StaticText1().setText(QStringLiteral("What would you like to name the new table?"));
            bool stayedOpen = false;
            whenShown<InputCheckbox>([&](InputCheckbox &d) { typeAndConfirm(d, name, gesture, stayedOpen); });
            dialog.ShowModal();
            EXPECT_EQ(stayedOpen, c.reserved);
            // The whole list is compared, so a refused name must give the message exactly once and
            // an accepted one none. This needs the reset at the start of the case, or messages of
            // earlier names would be counted.
            EXPECT_EQ(ui.messages, c.reserved ? QStringList{reservedMessage} : QStringList{});
            EXPECT_EQ(Module1::modalresponse, !c.reserved);
            // A null QString equals an empty one, so the expected value for a refused name matches
            // a text cleared to "".
            EXPECT_EQ(Module1::dialoguetext, c.reserved ? QString() : name);
        }
    }
}

TEST(InputCheckbox, BoxAnswersItsTickOnlyWhileShownAndCancelWritesNoName)
{
    struct BoxCase {
        const char *what;
        bool hide;
        bool tick;
        Gesture gesture;
        bool expectedResponse;
        const char *expectedText;
        bool expectedBox;
    };
    // The box counts only when the dialog is confirmed and the box is visible: "escape" ticks a
    // visible box and still expects false, and so does the hidden box that is confirmed with its
    // value set.
    const BoxCase cases[] = {
        {"duplicate, ticked", false, true, Gesture::ClickConfirm, true, "ordersCopy", true},
        {"duplicate, not ticked", false, false, Gesture::Return, true, "ordersCopy", false},
        {"add table, box hidden", true, true, Gesture::Enter, true, "ordersCopy", false},
        {"escape", false, true, Gesture::Escape, false, "", false},
        {"cancel", false, true, Gesture::ClickCancel, false, "", false},
        {"close box", false, true, Gesture::CloseBox, false, "", false},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUI::instance().reset();
        InputCheckboxModal dialog;
        dialog.EditField1().setText(QStringLiteral("ordersCopy"));
        if (c.hide)
            dialog.CheckBox1().setVisible(false);
        whenShown<InputCheckbox>([&](InputCheckbox &d) {
            if (c.tick && !c.hide)
                QTest::mouseClick(d.CheckBox1().checkBox(), Qt::LeftButton);
            // A hidden box cannot be clicked, so its value is set directly.
            if (c.tick && c.hide)
                d.CheckBox1().setValue(true); // a tick nobody can see
            // Key gestures go to the dialog and not to the field, unlike in typeAndConfirm, so
            // they are tested from both places.
            perform(c.gesture, d, d.PushButton1(), d.PushButton2(), &d);
        });
        // Planted as true so that the cases expecting false fail if the show leaves the global as
        // it was.
        Module1::dialoguecheckbox = true;
        dialog.ShowModal();
        EXPECT_EQ(Module1::modalresponse, c.expectedResponse);
        EXPECT_EQ(Module1::dialoguetext, QString::fromUtf8(c.expectedText));
        EXPECT_EQ(Module1::dialoguecheckbox, c.expectedBox);
    }
    InputCheckboxModal next;
    EXPECT_FALSE(next.CheckBox1().Value()) << "a tick does not carry over";
    EXPECT_TRUE(next.CheckBox1().Visible());
    EXPECT_EQ(next.CheckBox1().Caption(), QStringLiteral("Include Table content"));
}

TEST(InputCheckbox, WindowFormPlacesItselfOverTheMainWindowAndFocusesTheField)
{
    TABLEBROWSER mainWindow;
    mainWindow.setContentSize(1070, 600);
    mainWindow.move(100, 50);
    // The constructor takes its parent from this global, so it must be set before the dialog is
    // declared.
    Module1::pwindow = &mainWindow;
    InputCheckboxModal dialog;
    EXPECT_EQ(dialog.parentwindow, &mainWindow);
    EXPECT_EQ(ScreenFit::ownerOf(dialog), &mainWindow);
    // Cleared as soon as the dialog has its own pointer, because mainWindow is a local and the
    // global would otherwise point to a dead window after the test.
    Module1::pwindow = nullptr;

    ScriptedUI::instance().reset();
    whenShown<InputCheckbox>([](InputCheckbox &d) {
        EXPECT_EQ(d.focusWidget(), d.EditField1().lineEdit());
        saveScreenshot(&d, QStringLiteral("dialogs-input-checkbox-modal"));
        pressCloseBox(d);
    });
    dialog.StaticText1().setText(QStringLiteral("What would you like to name the new table?"));
    dialog.EditField1().setText(QStringLiteral("ordersCopy"));
    dialog.ShowModal();
    EXPECT_FALSE(Module1::modalresponse);
}

TEST(InputCheckbox, SheetScreenshotWithTheBoxHidden)
{
    ScriptedUI::instance().reset();
    platform::Window mainWindow;
    mainWindow.Show();
    InputCheckboxSheet dialog;
    dialog.StaticText1().setText(QStringLiteral("What would you like to name the new table?"));
    dialog.EditField1().setText(QStringLiteral("newtable1"));
    // The name is selected as it would be for overtyping; Return confirms it and must not replace
    // the selection, so "newtable1" comes back whole.
    dialog.EditField1().SelectAll();
    dialog.CheckBox1().setVisible(false);
    whenShown<InputCheckbox>([](InputCheckbox &d) {
        saveScreenshot(&d, QStringLiteral("dialogs-input-checkbox-sheet"));
        typeKey(d.EditField1().lineEdit(), Qt::Key_Return);
    });
    dialog.ShowModalWithin(&mainWindow);
    EXPECT_TRUE(Module1::modalresponse);
    EXPECT_EQ(Module1::dialoguetext, QStringLiteral("newtable1"));
    EXPECT_FALSE(Module1::dialoguecheckbox);
    mainWindow.Close();
}
