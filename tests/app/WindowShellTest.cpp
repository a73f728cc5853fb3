// The windows and the pages above them reach the application through the shell it registers:
// its open windows, a new window on request and the end of a navigation.
#include "AppFixture.h"

#include "mainwindow/MainWindowShell.h"

namespace {

class WindowShell : public AppFixture {};

TEST_F(WindowShell, TheWindowsReachTheApplicationThroughTheShellItRegisters)
{
    startUp();
    App::newMainWindow();
    ASSERT_EQ(app->tbrowsers.Ubound(), 2);
    EXPECT_EQ(MainWindowShell::mainWindows(), (std::vector<MainWindowBase *>{&browser(1), &browser(2)}));

    MainWindowShell::openMainWindow(QString(), nullptr);
    EXPECT_EQ(app->tbrowsers.Ubound(), 3);

    app->naving = true;
    MainWindowShell::stopNavigating();
    EXPECT_FALSE(app->naving);
}

} // namespace
