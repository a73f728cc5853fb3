// The answer protocol the dialogs share: each dialog object answers for itself, also when
// the sheets of two main windows are open at once, and a secret answer can be taken out of
// the globals.
#include "DialogDriver.h"

#include "core/Module1.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "dialogs/InputApprovalSheet.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

TEST(GenericDialog, SheetsOfTwoWindowsEachHandTheirCallerTheirOwnAnswer)
{
    ScriptedUI::instance().reset();
    platform::Window first, second;
    first.Show();
    second.Show();
    GeneralApprovalSheet outer;
    bool innerAnswer = true;
    whenShown<GeneralApproval>([&](GeneralApproval &shownOuter) {
        // While the first window's sheet waits, the second window asks its own question. The
        // user confirms the first sheet, then cancels the second one.
        GeneralApprovalSheet inner;
        whenShown<GeneralApproval>([&](GeneralApproval &shownInner) {
            shownOuter.PushButton1().Push();
            clickButton(shownInner.PushButton2());
        });
        inner.ShowModalWithin(&second);
        innerAnswer = Module1::modalresponse;
    });
    outer.ShowModalWithin(&first);
    EXPECT_FALSE(innerAnswer) << "the second caller sees its own Cancel";
    EXPECT_TRUE(Module1::modalresponse) << "the first caller sees its own confirmation, answered earlier";
    Module1::modalresponse = false;
    first.Close();
    second.Close();
}

TEST(GenericDialog, TakingASecretAnswerLeavesNothingInTheGlobal)
{
    ScriptedUI::instance().reset();
    InputApprovalSheet keyPrompt;
    keyPrompt.StaticText1().setText(QStringLiteral("Encryption Key:"));
    keyPrompt.EditField1().setPassword(true);
    whenShown<InputApproval>([](InputApproval &d) {
        QTest::keyClicks(d.EditField1().lineEdit(), QStringLiteral("s3cret key"));
        typeKey(d.EditField1().lineEdit(), Qt::Key_Return);
    });
    keyPrompt.ShowModal();
    ASSERT_TRUE(Module1::modalresponse);
    Module1::modalresponse = false;
    EXPECT_EQ(GenericDialog::TakeDialogueText(), QStringLiteral("s3cret key"));
    EXPECT_TRUE(Module1::dialoguetext.isEmpty());
}

TEST(GenericDialog, ShowingClearsEveryAnswerGlobalFirst)
{
    ScriptedUI::instance().reset();
    Module1::modalresponse = true;
    Module1::dialoguetext = QStringLiteral("key of an earlier prompt");
    Module1::dialoguecheckbox = true;
    bool clearedWhileShown = false;
    GeneralApprovalSheet dialog;
    whenShown<GeneralApproval>([&](GeneralApproval &d) {
        clearedWhileShown = !Module1::modalresponse && Module1::dialoguetext.isEmpty() && !Module1::dialoguecheckbox;
        pressCloseBox(d);
    });
    dialog.ShowModal();
    EXPECT_TRUE(clearedWhileShown);
    EXPECT_FALSE(Module1::modalresponse);
    EXPECT_TRUE(Module1::dialoguetext.isEmpty());
}
