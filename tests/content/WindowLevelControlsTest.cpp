// Controls of the main window outside any one feature's work: the text control the Edit menu
// tracks as focused (search value fields, query editor, view editor) and the developer
// switch that alone shows the "10K" test-rows button.
#include "core/Module1.h"
#include "journeys/ControlRoles.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {

// Each test gets a new file with one table and one view, opens a real main window on it and reads
// the window's state: isfocus after focus has moved between pages, or PushButton7 under each value
// of Module1::developermode. That switch is global to the process, so it must be set before the
// window opens.
class WindowLevelControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        path = temp.path(QStringLiteral("window.sqlite"));
        SqlFixture::run(path, QStringLiteral("CREATE TABLE t (a TEXT); CREATE VIEW v AS SELECT a FROM t;"));
    }
    // Runs after a failed assertion too, so a test that stops with the switch on does not leave it
    // on for later tests.
    void TearDown() override { Module1::developermode = false; }

    std::unique_ptr<TABLEBROWSER> openWindow()
    {
        auto window = SqlFixture::openWindowOn(path);
        // A fatal assertion cannot be used in a function that returns a value, so callers assert
        // the window again before using it.
        EXPECT_TRUE(window);
        return window;
    }
    static void focus(std::unique_ptr<TABLEBROWSER> &window, int page, platform::Control &control)
    {
        window->ShowPage(page);
        control.SetFocus();
        QApplication::processEvents();
    }

    TempDir temp;
    QString path;
};

TEST_F(WindowLevelControls, TheFocusedTextControlIsTrackedForTheEditMenu)
{
    auto window = openWindow();
    ASSERT_TRUE(window);
    window->activateWindow();
    // Qt gives keyboard focus only to widgets of the active window, so the focus checks below
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto &search = window->ControlAs<platform::TextField>(ControlRoles::searchValueField(), 0);
    focus(window, 0, search);
    EXPECT_EQ(window->isfocus, &search);
    focus(window, 0, window->ControlAs<platform::TextField>(QStringLiteral("EditField3"))); // the row limit
    EXPECT_EQ(window->isfocus, nullptr) << "leaving a search field forgets it";

    focus(window, 2, window->EditField2());
    EXPECT_EQ(window->isfocus, &window->EditField2());
    // isfocus still holds EditField2 here, so this step checks that one tracked control replaces
    // another.
    focus(window, 1, window->EditField5());
    EXPECT_EQ(window->isfocus, &window->EditField5());
}

TEST_F(WindowLevelControls, OnlyTheDeveloperSwitchShowsTheTestRowsButton)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        Module1::developermode = on;
        auto window = openWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->PushButton7().Visible(), on);
        EXPECT_EQ(window->PushButton7().Caption(), QStringLiteral("10K"));
    }
}

} // namespace
