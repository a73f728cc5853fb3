// The save-changes dialog: every button, key and the close box gives its answer word, under
// any captions; Ctrl+D is Don't Save only with Ctrl held; each use starts from the layout.
#include "DialogDriver.h"

#include "core/Module1.h"
#include "dialogs/SaveChangesModal.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

// Checks the answers of SaveChangesModal, whose result is spread over two globals:
// Module1::modalresponse is true only for a save, and Module1::dialoguetext holds "save",
// "dontsave" or "cancel". A caller needs the word, since Don't Save and Cancel both leave the
// response false. The first test runs a table of actions, one fresh dialog per case; the second
// changes the texts and captions for a delete question, then builds another dialog to see the
// layout's own texts again.
struct SaveCase {
    const char *what;
    // Runs while the modal show waits and must end with the dialog answered, or the show would not
    // return.
    std::function<void(SaveChangesModal &)> act;
    bool expectedResponse;
    const char *expectedWord;
};

} // namespace

TEST(SaveChangesModal, EachButtonKeyAndTheCloseBoxGiveTheirAnswerWord)
{
    const SaveCase cases[] = {
        {"click Save", [](SaveChangesModal &d) { clickButton(d.PushButton1()); }, true, "save"},
        {"click Don't Save", [](SaveChangesModal &d) { clickButton(d.PushButton3()); }, false, "dontsave"},
        {"click Cancel", [](SaveChangesModal &d) { clickButton(d.PushButton2()); }, false, "cancel"},
        {"Return", [](SaveChangesModal &d) { typeKey(&d, Qt::Key_Return); }, true, "save"},
        {"Enter", [](SaveChangesModal &d) { typeKey(&d, Qt::Key_Enter); }, true, "save"},
        {"Ctrl+Return", [](SaveChangesModal &d) { typeKey(&d, Qt::Key_Return, Qt::ControlModifier); }, true, "save"},
        {"Ctrl+D", [](SaveChangesModal &d) { typeKey(&d, Qt::Key_D, Qt::ControlModifier); }, false, "dontsave"},
        {"Ctrl+Shift+D", [](SaveChangesModal &d) { typeKey(&d, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier); },
         false, "dontsave"},
        {"D without Ctrl does nothing, then Escape",
         [](SaveChangesModal &d) {
             // A plain D must leave the dialog open; the Escape that follows is what produces the
             // expected "cancel" and ends the show.
             typeKey(&d, Qt::Key_D);
             EXPECT_FALSE(d.IsClosed());
             typeKey(&d, Qt::Key_Escape);
         },
         false, "cancel"},
        {"close box", [](SaveChangesModal &d) { pressCloseBox(d); }, false, "cancel"},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUI::instance().reset();
        SaveChangesModal dialog;
        whenShown<SaveChangesModal>(c.act);
        // Planted as true so that the cancelling and Don't Save cases have to turn it off
        // themselves.
        Module1::modalresponse = true; // an earlier Save
        dialog.ShowModal();
        EXPECT_TRUE(dialog.IsClosed());
        EXPECT_EQ(Module1::modalresponse, c.expectedResponse);
        EXPECT_EQ(Module1::dialoguetext, QString::fromUtf8(c.expectedWord));
    }
    // The response is a global, so it is set back to false for whatever runs next.
    Module1::modalresponse = false;
}

TEST(SaveChangesModal, DeleteAllRecordsTextsKeepTheWordsAndDoNotCarryOver)
{
    ScriptedUI::instance().reset();
    platform::Window mainWindow;
    mainWindow.Show();
    {
        SaveChangesModal deleteAll;
        deleteAll.StaticText1().setText(
            QStringLiteral("This will delete all records in this table.  Are you sure you want to do this...?"));
        deleteAll.StaticText2().setText(QStringLiteral("This can not be undone."));
        // Only the captions change. The answer words belong to the buttons, so "Delete" would
        // still answer "save" and "Don't Delete" answers "dontsave", as checked below.
        deleteAll.PushButton1().setCaption(QStringLiteral("Delete"));
        deleteAll.PushButton3().setCaption(QStringLiteral("Don't Delete"));
        whenShown<SaveChangesModal>([](SaveChangesModal &d) {
            saveScreenshot(&d, QStringLiteral("dialogs-save-changes-delete-all"));
            typeKey(&d, Qt::Key_D, Qt::ControlModifier);
        });
        deleteAll.ShowModalWithin(&mainWindow);
        EXPECT_FALSE(Module1::modalresponse) << "Ctrl+D pushes Don't Delete: nothing is deleted";
        EXPECT_EQ(Module1::dialoguetext, QStringLiteral("dontsave"));
    }
    // Built after the delete dialog is gone; texts or captions kept outside the object would show
    // up here.
    SaveChangesModal closeCheck;
    EXPECT_EQ(closeCheck.StaticText1().Text(),
              QStringLiteral("Do you want to save changes to this database before closing?"));
    EXPECT_EQ(closeCheck.StaticText2().Text(), QStringLiteral("If you don't save, your changes will be lost."));
    EXPECT_EQ(closeCheck.PushButton3().Caption(), QStringLiteral("Don't Save"));
    EXPECT_EQ(closeCheck.PushButton2().Caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(closeCheck.PushButton1().Caption(), QStringLiteral("Save"));
    EXPECT_EQ(closeCheck.Title(), QStringLiteral("Save Changes")) << "titled by what it asks, not by its class";
    // The layout's own size, which the longer delete question above must not have changed for
    // later dialogs.
    EXPECT_EQ(QSize(closeCheck.Width(), closeCheck.Height()), QSize(453, 136));
    EXPECT_NE(closeCheck.Canvas1().Backdrop(), nullptr) << "the logo stands beside the question";
    whenShown<SaveChangesModal>([](SaveChangesModal &d) {
        saveScreenshot(&d, QStringLiteral("dialogs-save-changes"));
        clickButton(d.PushButton2());
    });
    closeCheck.ShowModal();
    EXPECT_EQ(Module1::dialoguetext, QStringLiteral("cancel"));
    mainWindow.Close();
}
