// The window remembers whether it is the active window, for the controls' inactive look.
#include "mainwindow/TABLEBROWSER.h"
#include "support/ScriptedUI.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// activateWindow only asks for the switch, so the helper waits for it to happen; a wait that fails
// marks the test failed without ending its body.
void activate(TABLEBROWSER &window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace

TEST(MainWindowActivation, OnlyTheActiveWindowCountsAsActiveAndItFollowsEachSwitch)
{
    ScriptedUI::instance().reset();
    TABLEBROWSER first;
    TABLEBROWSER second;
    first.Show();
    second.Show();

    activate(first);
    EXPECT_FALSE(first.iaminactive);
    activate(second);
    // The window left behind may learn of its loss a little later, hence the polling of up to 2000
    // ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.iaminactive; }, 2000));
    EXPECT_FALSE(second.iaminactive);
    activate(first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.iaminactive; }, 2000));
    EXPECT_FALSE(first.iaminactive);
}
