// A server that answers one of the statements of a table choice twice: the user reads one box,
// that the stream went out of step, and nothing more of it (not the same words again as an SQL
// error of the choice's read), and the window shows that it is not connected.
#include "journeys/ServerJourney.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <gtest/gtest-spi.h>

#include <algorithm>

namespace {

const QString kToldOutOfStep =
    QStringLiteral("The server sent a reply that was not asked for; the connection was closed.");

class ServerStrayChoiceJourney : public ServerJourney {
protected:
    TABLEBROWSER *connected()
    {
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
        if (window)
            activate(*window);
        return window;
    }

    // The table chosen in its popup; a copy that closes the connection while the list is open
    // empties it under the list, which the user then closes with Escape.
    void chooseOrders(TABLEBROWSER &window)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
        auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
        ::testing::TestPartResultArray failures;
        {
            const ::testing::ScopedFakeTestPartResultReporter held(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            (void)choosePopupRow(chooser, QStringLiteral("orders"), true);
        }
        if (QAbstractItemView *list = chooser.comboBox()->view(); list->isVisible())
            QTest::keyClick(list, Qt::Key_Escape);
        settle(300);
    }

    void closeServerWindows()
    {
        for (TABLEBROWSER *window : mainWindows())
            if (window->AMConnectedtoServer)
                window->Close();
        settle(200);
    }
};

} // namespace

TEST_F(ServerStrayChoiceJourney, AReplyAnsweredTwiceAtATableChoiceIsToldInOneBox)
{
    launch({local});
    QStringList statements;
    {
        TABLEBROWSER *window = connected();
        ASSERT_TRUE(window);
        server.clearRequests();
        chooseOrders(*window);
        statements = server.sqlTexts();
        statements.removeDuplicates();
        ASSERT_FALSE(statements.isEmpty());
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(u'|').toStdString();
        closeServerWindows();
    }
    for (const QString &sql : statements)
        for (const int late : {0, 30}) {
            SCOPED_TRACE(sql.toStdString() + ", late " + std::to_string(late));
            TABLEBROWSER *window = connected();
            ASSERT_TRUE(window);
            ui().messages.clear();
            server.setCopyDelay(late);
            server.answerTwice(sql);
            const int copies = server.copiesSent();
            chooseOrders(*window);
            EXPECT_TRUE(waitFor([&] { return server.copiesSent() > copies; }, 5000));
            EXPECT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000));
            // A second box would follow the first at once; the window's reads have ended by then.
            settle(500);
            EXPECT_EQ(ui().messages, QStringList{kToldOutOfStep});
            EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" (not connected)")))
                << window->windowTitle().toStdString();
            closeServerWindows();
        }
    server.setCopyDelay(0);
}
