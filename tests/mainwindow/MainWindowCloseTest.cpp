// Closing a main window that still holds an edited row its writer cannot save:
// the user is asked, Retry (also Escape and the close box) keeps the window and
// the row, Discard closes. And where the last main window closed is remembered.
#include "core/Module1.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "prefs/Prefsmodule.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"

#include <QtWidgets/QDialog>
#include <gtest/gtest.h>

namespace {
enum class Answer { Retry, Discard, CloseBox };

// One window, shown with no database opened, so a row flagged as edited cannot be written and
// closing has to ask about it. SetUp and TearDown may run several times in one test, as the table
// of cases below does.
class ClosingWithUnsavedRow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        window = std::make_unique<TABLEBROWSER>();
        window->Show();
    }
    void TearDown() override
    {
        ScriptedUI::instance().reset();
        if (window && !window->IsClosed()) {
            // Both flags are cleared first so that this Close finds no pending row: otherwise it
            // would ask again, with no answer scripted for it. A window that the test already
            // closed skips the whole block.
            window->Contentlistbox().recordwasedited = false;
            window->Listbox4().recordwasedited = false;
            window->Close();
        }
    }

    // Scripts the answer to the failed-row question and records its text.
    void answerWith(Answer answer)
    {
        // The action runs later, while Close has its dialog open, so `answer` is captured by
        // value; a reference to the parameter would be dangling by then. One call scripts one
        // question.
        ScriptedUI::instance().dialogActions.push_back([this, answer](QDialog *dialog) {
            // A cast to a reference throws std::bad_cast if another kind of dialog comes up,
            // rather than answering the wrong question.
            auto &sheet = dynamic_cast<GeneralApprovalSheet &>(*dialog);
            question = sheet.StaticText1().Text();
            captions = {sheet.PushButton1().Caption(), sheet.PushButton2().Caption()};
            saveScreenshot(dialog, QStringLiteral("mainwindow_unsaved_row_question"));
            if (answer == Answer::Discard)
                sheet.PushButton1().Push();
            else if (answer == Answer::Retry)
                sheet.PushButton2().Push();
            else
                dialog->reject();
        });
    }

    std::unique_ptr<TABLEBROWSER> window;
    QString question;
    QStringList captions;
};
} // namespace

TEST_F(ClosingWithUnsavedRow, AsksAndKeepsTheWindowUnlessDiscarded)
{
    struct Case {
        const char *what;
        bool contentGrid; // the content grid's row, else the field grid's
        Answer answer;
        bool closed;
        const char *mentions;
    };
    const Case cases[] = {
        {"content row, retry", true, Answer::Retry, false, "edited row"},
        {"content row, close box", true, Answer::CloseBox, false, "edited row"},
        {"content row, discard", true, Answer::Discard, true, "edited row"},
        {"field row, retry", false, Answer::Retry, false, "edited field"},
        {"field row, discard", false, Answer::Discard, true, "edited field"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so the first pass replaces that window with a
        // new one. Each later pass likewise starts with a fresh window and an empty record of
        // questions, which the count of 1 below relies on.
        SetUp();
        listboxcanvasClass &grid = c.contentGrid ? window->Contentlistbox() : window->Listbox4();
        grid.recordwasedited = true;
        grid.editrow = 0;
        answerWith(c.answer);

        EXPECT_EQ(window->Close(), c.closed);

        EXPECT_EQ(ScriptedUI::instance().modalTitles.size(), 1) << "asked exactly once";
        EXPECT_TRUE(question.contains(QLatin1String(c.mentions))) << question.toStdString();
        EXPECT_EQ(captions, QStringList({QStringLiteral("Discard"), QStringLiteral("Retry")}));
        EXPECT_EQ(window->IsClosed(), c.closed);
        if (!c.closed) {
            EXPECT_TRUE(grid.recordwasedited) << "the row's edits are still pending";
            EXPECT_FALSE(window->windowclosing);
        }
        EXPECT_FALSE(Module1::modalresponse);
        TearDown();
    }
}

TEST_F(ClosingWithUnsavedRow, RetryLeavesTheWindowReadyForAnotherClose)
{
    window->Contentlistbox().recordwasedited = true;
    answerWith(Answer::Retry);
    EXPECT_FALSE(window->Close());
    // The second try: this time the user gives the row up.
    answerWith(Answer::Discard);
    EXPECT_TRUE(window->Close());
    // Nothing resets the record between the two closes, so both questions are counted.
    EXPECT_EQ(ScriptedUI::instance().modalTitles.size(), 2);
}

TEST_F(ClosingWithUnsavedRow, NoPendingRowClosesWithoutAsking)
{
    EXPECT_TRUE(window->Close());
    EXPECT_TRUE(ScriptedUI::instance().modalTitles.isEmpty());
}

TEST_F(ClosingWithUnsavedRow, OnlyTheLastMainWindowStoresItsPosition)
{
    // -1 marks "nothing stored": closing `other` must leave it, and closing the last window must
    // replace it.
    Prefsmodule::lastwinleft = Prefsmodule::lastwintop = -1;
    TABLEBROWSER other;
    other.Show();
    other.move(123, 77);
    window->move(40, 50);
    ASSERT_TRUE(other.Close());
    EXPECT_EQ(Prefsmodule::lastwinleft, -1) << "another main window is still open";
    // Read before Close, and from geometry() rather than the 40, 50 given to move(): move() places
    // the window's frame, geometry() tells where the area inside it begins, and the two differ by
    // the frame's thickness.
    const QPoint inside = window->geometry().topLeft(); // what is given back at the next start
    ASSERT_TRUE(window->Close());
    EXPECT_EQ(Prefsmodule::lastwinleft, inside.x());
    EXPECT_EQ(Prefsmodule::lastwintop, inside.y());
}
