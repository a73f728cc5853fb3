// The Save of the editors the Triggers page's Add button offers, on a window connected to a slow
// server while a second window waits for a far slower reply of its own: the editor's outcome
// (closed, the new triggers listed) shows when its own reply is in, not once the other window's
// has come; Save pressed again meanwhile (a double click) sends nothing more and tells nothing.
// The editor is modal, so the second window's command is started before the editor opens.
#include "journeys/SlowChoices.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "triggers/TriggerSql.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>

namespace {

// An editor's Save: the form filled and saved, the statement whose reply is slow, the trigger
// that the Triggers page lists afterwards.
struct EditorSave {
    const char *name;
    QString tool;                                 // as the Add button's menu names it
    std::function<void(platform::Window &)> fill; // the form filled in, Save not pressed
    QString saveButton;
    QString slowStatement; // the start of the Save's statement whose reply is delayed
    QString listed;        // a trigger the Save makes
};

class ServerEditorSaveWaitJourney : public SlowChoiceJourney {
protected:
    static void typeInto(platform::Window &editor, const QString &field, const QString &text)
    {
        clickControl(editor, field);
        QWidget *focused = editor.focusWidget();
        ASSERT_TRUE(focused) << "the click on " << field.toStdString() << " focused nothing";
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, text);
    }

    // `row` chosen in the editor's popup `popup` by a click on it in the popup's opened list. The
    // steps wait for the list alone, not for the other window's work to end, as a user does not.
    static void pick(platform::Window &editor, const QString &popup, const QString &row)
    {
        QComboBox *combo = editor.ControlAs<platform::PopupMenu>(popup).comboBox();
        const int index = combo->findText(row, Qt::MatchExactly);
        ASSERT_GE(index, 0) << popup.toStdString() << " has no row " << row.toStdString();
        if (combo->currentIndex() == index)
            return;
        QAbstractItemView *view = combo->view();
        QTest::mouseClick(combo, Qt::LeftButton);
        ASSERT_TRUE(waitFor([view] { return view->isVisible(); }, 2000)) << "the list did not open";
        // The list takes a release within a double-click time of its opening for the opening's.
        pause(QApplication::doubleClickInterval() + 50);
        QCoreApplication::processEvents();
        const QModelIndex at = view->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        ASSERT_TRUE(waitFor([view] { return !view->isVisible(); }, 5000)) << "the list stayed open";
        // The offscreen platform leaves the activation with the hidden list: it goes back to the editor.
        combo->window()->activateWindow();
        waitFor([combo] { return QApplication::activeWindow() == combo->window(); }, 1000);
    }

    // The popup `popup` of the editor shows `row` once its rows have come (a table's fields are
    // read from the server).
    static void chooseWhenListed(platform::Window &editor, const QString &popup, const QString &row)
    {
        auto &list = editor.ControlAs<platform::PopupMenu>(popup);
        EXPECT_TRUE(waitFor(
            [&] {
                for (int at = 0; at < list.ListCount(); ++at)
                    if (list.List(at) == row)
                        return true;
                return false;
            },
            10000))
            << popup.toStdString() << " does not list " << row.toStdString();
        pick(editor, popup, row);
    }

    static std::vector<EditorSave> saves()
    {
        return {
            {"trigger Save", QStringLiteral("Trigger"),
             [](platform::Window &editor) {
                 pick(editor, triggerTablePopup(), QStringLiteral("orders"));
                 typeInto(editor, triggerNameField(), QStringLiteral("orders_added"));
                 pick(editor, triggerTimingPopup(), QStringLiteral("AFTER"));
                 pick(editor, triggerEventPopup(), QStringLiteral("INSERT"));
                 typeInto(editor, triggerBodyField(), QStringLiteral("SELECT 1;"));
             },
             QStringLiteral("Save"), QStringLiteral("CREATE TRIGGER"), QStringLiteral("orders_added")},
            {"foreign-key Save", QStringLiteral("Foreign Key"),
             [](platform::Window &editor) {
                 chooseWhenListed(editor, primaryKeyTablePopup(), QStringLiteral("orders"));
                 chooseWhenListed(editor, primaryKeyFieldPopup(), QStringLiteral("id"));
                 chooseWhenListed(editor, foreignKeyTablePopup(), QStringLiteral("lines"));
                 chooseWhenListed(editor, foreignKeyFieldPopup(), QStringLiteral("order_id"));
             },
             QStringLiteral("Okay"), QStringLiteral("CREATE TABLE"), QStringLiteral("lines_order_id_fki")},
        };
    }

    static bool lists(TABLEBROWSER &window, const QString &trigger)
    {
        return listRowWithText(window.ControlAs<ViewEditorListbox>(triggerList()), trigger, 1) >= 0;
    }
};

TEST_F(ServerEditorSaveWaitJourney, AnEditorsSaveShowsWhenItsOwnReplyArrives)
{
    SqlFixture::run(salesPath, QStringLiteral("CREATE TABLE lines(id INTEGER PRIMARY KEY, order_id INTEGER);"
                                              "INSERT INTO lines VALUES (1, 1);"));
    const auto [first, second] = twoServerWindows();
    ASSERT_TRUE(first && second);
    // The other window's reply comes after the page switch, the editor's opening and its Save
    // have all been done, even on a busy machine.
    constexpr int kOtherReplyMs = 6000;
    int round = 0;
    for (const EditorSave &save : saves()) {
        SCOPED_TRACE(save.name);
        ++round;
        // The second window waits for its query's slow reply before the editor opens.
        const QString mark = QStringLiteral("round %1").arg(round);
        const QString query = QStringLiteral("SELECT '%1' AS mark FROM items").arg(mark);
        server.delayStatement(query, kOtherReplyMs);
        server.clearRequests();
        activate(*second);
        startQuery(*second, query);
        ASSERT_TRUE(waitFor([&] { return server.sqlTexts().contains(query); }, 5000));
        QElapsedTimer clock;
        clock.start();
        const auto &answer = second->ControlAs<ResultListbox>(queryResultRows());

        activate(*first);
        menu(*first, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
        settle(200);
        ui().messages.clear();
        QObject thisSave;
        qint64 firstShown = -1;
        qint64 secondShown = -1;
        QTimer watch(&thisSave);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (firstShown < 0 && !modalDialog() && lists(*first, save.listed))
                firstShown = clock.elapsed();
            if (secondShown < 0 && answer.ListCount() > 0 && answer.Cell(0, 0) == mark)
                secondShown = clock.elapsed();
        });
        watch.start(10);
        bool saved = false;
        bool pressAgain = false;
        ui().popupChoices.push_back(save.tool);
        ui().dialogActions.push_back([&](QDialog *dialog) {
            auto &editor = *dynamic_cast<platform::Window *>(dialog);
            save.fill(editor);
            server.delayStatement(save.slowStatement, kFirstReplyMs);
            // The user presses Save again a moment later, as after a double click.
            QTimer::singleShot(kUserTurnsMs / 5, dialog,
                               [&, dialog] { pressAgain = pressButton(dialog, save.saveButton); });
            saved = pressButton(dialog, save.saveButton);
        });
        clickControl(*first, addTriggerButton());
        ASSERT_TRUE(waitFor([&] { return firstShown >= 0 && secondShown >= 0; }, 20000))
            << "the editor's outcome shown at " << firstShown << " ms, the other window's reply at " << secondShown
            << " ms; " << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(saved && pressAgain);
        EXPECT_EQ(server.sqlTexts().filter(QRegularExpression(QLatin1Char('^') + save.slowStatement)).size(), 1)
            << "the Save's write went out more than once";
        EXPECT_LT(firstShown, secondShown) << "the Save waited for the other window's reply";
        EXPECT_GE(secondShown, kOtherReplyMs - kUserTurnsMs);
        settle(300);
        EXPECT_EQ(ui().messages, QStringList());
        EXPECT_FALSE(modalDialog());
    }
}

// A Save whose reply says the statement failed, or whose reply is cut (then the outcome is unknown
// and the window has lost its connection): the message is told once, as on a file, and the editor
// stays open with the form as filled and its Save on again, for the user to try again or cancel.
TEST_F(ServerEditorSaveWaitJourney, AFailedOrCutSaveKeepsTheEditorOpenWithItsMessage)
{
    SqlFixture::run(salesPath, QStringLiteral("CREATE TABLE lines(id INTEGER PRIMARY KEY, order_id INTEGER);"
                                              "INSERT INTO lines VALUES (1, 1);"));
    const std::vector<EditorSave> all = saves();
    const EditorSave &trigger = all[0];
    const EditorSave &foreignKey = all[1];
    TriggerForm form;
    form.name = trigger.listed;
    form.timing = QStringLiteral("AFTER");
    form.eventRow = 1;
    form.event = QStringLiteral("INSERT");
    form.table = QStringLiteral("orders");
    form.statement = QStringLiteral("SELECT 1;");
    const QString unknown = QStringLiteral("Whether the statement was carried out on the server is unknown");
    const struct {
        const char *name;
        const EditorSave &save;
        std::function<void(CubeSQLTestServer &)> fault;
        QString told; // what the one message says
    } cases[] = {
        {"a trigger whose reply is cut", trigger,
         [](CubeSQLTestServer &s) {
             s.setFaultFor(QStringLiteral("CREATE TRIGGER"), CubeSQLTestServer::Fault::CutReply);
         },
         unknown},
        {"a foreign key whose rebuild's reply is cut", foreignKey,
         [](CubeSQLTestServer &s) {
             s.setFaultFor(QStringLiteral("CREATE TABLE"), CubeSQLTestServer::Fault::CutReply);
         },
         // The rebuild tells that its undo could not reach the server either: nothing is promised.
         QStringLiteral("The changes could not be undone")},
        // Last: the statement goes on failing.
        {"a trigger refused by the server", trigger,
         [&form](CubeSQLTestServer &s) {
             s.failStatement(TriggerSql::createStatement(form), 1, QStringLiteral("no room for triggers"));
         },
         QStringLiteral("no room for triggers")},
    };
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A cut reply's statement may have been carried out: the next case starts without it.
        SqlFixture::run(salesPath, QStringLiteral("DROP TRIGGER IF EXISTS orders_added;"));
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
        ASSERT_TRUE(window);
        activate(*window);
        menu(*window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
        settle(200);
        ui().messages.clear();
        bool keptOpen = false;
        bool saveOnAgain = false;
        ui().popupChoices.push_back(c.save.tool);
        ui().dialogActions.push_back([&](QDialog *dialog) {
            auto &editor = *dynamic_cast<platform::Window *>(dialog);
            c.save.fill(editor);
            c.fault(server);
            pressButton(dialog, c.save.saveButton);
            waitFor([&] { return !ui().messages.isEmpty(); }, 10000);
            settle(300);
            keptOpen = dialog->isVisible();
            saveOnAgain = editor.ControlAs<platform::PushButton>(QStringLiteral("PushButton1")).Enabled();
            pressButton(dialog, QStringLiteral("Cancel"));
        });
        clickControl(*window, addTriggerButton());
        EXPECT_TRUE(waitFor([&] { return !modalDialog(); }, 20000));
        ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui().messages[0].contains(c.told)) << ui().messages[0].toStdString();
        EXPECT_TRUE(keptOpen) << "the editor closed after its Save failed";
        EXPECT_TRUE(saveOnAgain) << "the editor's Save stayed off";
        EXPECT_FALSE(lists(*window, c.save.listed));
        window->Close();
        settle(200);
    }
}

} // namespace
