// The fixture's own steps refuse what a user could not do: a journey that takes such a step
// fails.
#include "journeys/Journey.h"

#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PagePanel.h"
#include "support/SqlFixture.h"

#include <QtWidgets/QDialog>
#include <gtest/gtest-spi.h>

namespace {

class FixtureJourney : public Journey {
protected:
    static TABLEBROWSER *behindTheModal;
};
TABLEBROWSER *FixtureJourney::behindTheModal = nullptr;

// While the create-trigger window is up, the menu bar of the main window behind it takes no
// click: the menu step fails and the page stays as it was.
TEST_F(FixtureJourney, AMenuCommandOfAWindowThatAModalWindowBlocksFails)
{
    const QString file = path(QStringLiteral("one.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(x);"));
    launch({file});
    TABLEBROWSER &window = front();
    behindTheModal = &window;
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
    settle();
    const int page = window.TabPanel1().Value();
    bool modalShown = false;
    ui().popupChoices.push_back(QStringLiteral("Trigger"));
    ui().dialogActions.push_back([&modalShown](QDialog *dialog) {
        modalShown = true;
        EXPECT_NONFATAL_FAILURE(menu(*behindTheModal, {QStringLiteral("Tab"), QStringLiteral("Content")}),
                                "cannot be reached");
        pressButton(dialog, QStringLiteral("Cancel"));
    });
    clickControl(window, addTriggerButton());
    settle(300);
    EXPECT_TRUE(modalShown);
    EXPECT_EQ(window.TabPanel1().Value(), page);
}

} // namespace
