// A server that answers one request twice, the copy 0, 1, 30 or 200 ms behind the answer, for
// every statement the program sends as the user connects, chooses a table and opens each page:
// the copy never reaches the reader of another request. Each lateness is a case of its own, so
// that the walk over every statement runs in parts of a bearable length. Wherever it lands (in front of the
// next request's answer, or while nothing is asked), the user is told once that the stream went
// out of step and the window shows that it is not connected; no reader fails on the copy, and
// the program goes on (the test program itself would end otherwise).
#include "journeys/ServerJourney.h"

#include "controls/FooterBarCanvas.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <gtest/gtest-spi.h>

#include <map>

namespace {

const QString kToldOutOfStep =
    QStringLiteral("The server sent a reply that was not asked for; the connection was closed.");

class StrayReplyJourney : public ServerJourney, public ::testing::WithParamInterface<int> {
protected:
    // The steps, in order; each returns false when it could not be taken.
    enum class Step { Connect, ChooseTable, Views, Query, Structure, Triggers };
    static constexpr Step kSteps[] = {Step::Connect, Step::ChooseTable, Step::Views,
                                      Step::Query,   Step::Structure,   Step::Triggers};

    static const char *name(Step step)
    {
        switch (step) {
        case Step::Connect: return "connect";
        case Step::ChooseTable: return "table choice";
        case Step::Views: return "Views page";
        case Step::Query: return "SQL page";
        case Step::Structure: return "Structure page";
        case Step::Triggers: return "Triggers page";
        }
        return "";
    }

    bool take(Step step, TABLEBROWSER *&window)
    {
        if (step == Step::Connect) {
            window = connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
            if (window)
                activate(*window);
            return window;
        }
        if (!window || window->windowTitle().endsWith(QStringLiteral(" (not connected)")))
            return false;
        switch (step) {
        case Step::ChooseTable:
            menu(*window, {QStringLiteral("Tab"), QStringLiteral("Content")});
            chooseOrders(*window);
            break;
        case Step::Views: menu(*window, {QStringLiteral("Tab"), QStringLiteral("Views")}); break;
        case Step::Query: {
            menu(*window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
            startQuery(*window, QStringLiteral("SELECT item, qty FROM orders"));
            QWidget *run = window->FindControl(runQueryButton());
            (void)waitFor([run] { return run->isEnabled(); }, 10000);
            break;
        }
        case Step::Structure: menu(*window, {QStringLiteral("Tab"), QStringLiteral("Structure")}); break;
        case Step::Triggers: menu(*window, {QStringLiteral("Tab"), QStringLiteral("Triggers")}); break;
        case Step::Connect: break;
        }
        settle(300);
        return true;
    }

    static bool lostItsConnection(TABLEBROWSER &window)
    {
        return window.windowTitle().endsWith(QStringLiteral(" (not connected)"));
    }

    // The table chosen in its popup. A copy that lands while the list is open closes the
    // connection, and the window empties the chooser under the open list (on a busy machine the
    // copy is read that late): the click then finds no row, the list stays open and is closed
    // with Escape, as a user would. A choice that fails in a window still connected fails the test.
    void chooseOrders(TABLEBROWSER &window)
    {
        auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
        ::testing::TestPartResultArray failures;
        {
            const ::testing::ScopedFakeTestPartResultReporter held(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            (void)choosePopupRow(chooser, QStringLiteral("orders"), true);
        }
        if (lostItsConnection(window)) {
            if (QAbstractItemView *list = chooser.comboBox()->view(); list->isVisible())
                QTest::keyClick(list, Qt::Key_Escape);
            return;
        }
        for (int i = 0; i < failures.size(); ++i)
            ADD_FAILURE_AT(failures.GetTestPartResult(i).file_name(), failures.GetTestPartResult(i).line_number())
                << failures.GetTestPartResult(i).message();
    }

    void closeServerWindows()
    {
        for (TABLEBROWSER *window : mainWindows())
            if (window->AMConnectedtoServer || window->windowTitle().contains(QStringLiteral("sales")))
                window->Close();
        settle(200);
    }
};

TEST_P(StrayReplyJourney, AReplyAnsweredTwiceNeverReachesAnotherRequestsReader)
{
    SqlFixture::run(salesPath, QStringLiteral("CREATE TABLE lines(order_id INTEGER REFERENCES orders(id), n INTEGER);"
                                              "CREATE VIEW big AS SELECT * FROM orders WHERE qty > 1;"
                                              "CREATE TRIGGER counted AFTER INSERT ON lines BEGIN "
                                              "UPDATE orders SET qty = qty + 1 WHERE id = new.order_id; END;"));
    launch({local});
    // Every statement the steps send, with the step that sends it first.
    std::vector<std::pair<QString, Step>> statements;
    {
        TABLEBROWSER *window = nullptr;
        for (const Step step : kSteps) {
            server.clearRequests();
            ASSERT_TRUE(take(step, window)) << name(step);
            for (const QString &sql : server.sqlTexts())
                if (std::none_of(statements.begin(), statements.end(), [&](const auto &s) { return s.first == sql; }))
                    statements.emplace_back(sql, step);
        }
        ASSERT_GT(statements.size(), 8u);
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
        closeServerWindows();
    }
    const int late = GetParam();
    for (const auto &[sql, sentAt] : statements) {
        SCOPED_TRACE(std::string(name(sentAt)) + ": " + sql.toStdString() + ", late " + std::to_string(late));
        ui().messages.clear();
        server.setCopyDelay(late);
        server.answerTwice(sql);
        const int copies = server.copiesSent();
        TABLEBROWSER *window = nullptr;
        // The steps up to the one that sends it, and the next, which may meet the copy.
        bool sent = false;
        for (const Step step : kSteps) {
            const bool taken = take(step, window);
            if (sent || !taken)
                break;
            sent = step == sentAt;
        }
        ASSERT_TRUE(window);
        EXPECT_TRUE(waitFor([&] { return server.copiesSent() > copies; }, 5000));
        EXPECT_TRUE(waitFor([&] { return ui().messages.contains(kToldOutOfStep); }, 5000))
            << ui().messages.join(QLatin1Char('|')).toStdString();
        settle(100);
        EXPECT_EQ(ui().messages.count(kToldOutOfStep), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
        for (const QString &message : ui().messages)
            EXPECT_FALSE(message.contains(QStringLiteral("Out Of Bounds")) ||
                         message.contains(QStringLiteral("Nil Object")) ||
                         message.contains(QStringLiteral("could not be read")) ||
                         message.contains(QStringLiteral("internal error")))
                << message.toStdString();
        EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" (not connected)")))
            << window->windowTitle().toStdString();
        closeServerWindows();
    }
    server.setCopyDelay(0);
}

// The copy right behind the answer, a moment behind, and behind it by a good part of a step.
INSTANTIATE_TEST_SUITE_P(CopyLate, StrayReplyJourney, ::testing::Values(0, 1, 30, 200),
                         [](const auto &info) { return "Ms" + std::to_string(info.param); });

} // namespace
