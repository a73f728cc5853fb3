#pragma once
// The fixture of the server journeys: the program against the project's loopback cubeSQL
// server, with two databases on it ("sales", "my stock") and a local file beside them, and
// the steps a user takes with a server (the connect form typed in, a database chosen in the
// toolbar, a wait given up) and what a user reads of it (titles, the chooser, the wait window).
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/ServerIntervals.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/PopupMenu.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToolItem.h"
#include "prefs/MemoryPasswordStore.h"
#include "support/CubeSQLTestServer.h"
#include "support/SqlFixture.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

inline const QString kUser = QStringLiteral("admin");
inline const QString kPassword = QStringLiteral("s3cret pw");

class ServerJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        // Saved passwords stay in this run; the user's keychain is never touched.
        previousStore = Prefsmodule::installpasswordstore(std::make_unique<MemoryPasswordStore>());
        ASSERT_TRUE(server.start());
        salesPath = server.addDatabase(QStringLiteral("sales"));
        SqlFixture::run(salesPath, QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, item TEXT, qty INTEGER);"
                                                  "INSERT INTO orders VALUES (1, 'pen', 3), (2, 'ink', NULL);"));
        stockPath = server.addDatabase(QStringLiteral("my stock"));
        SqlFixture::run(stockPath, QStringLiteral("CREATE TABLE items(code TEXT, shelf INTEGER);"
                                                  "INSERT INTO items VALUES ('A7', 4);"));
        local = path(QStringLiteral("local.db"));
        SqlFixture::run(local, QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
                                              "INSERT INTO notes VALUES (1, 'kept');"));
    }
    void TearDown() override
    {
        Journey::TearDown();
        Prefsmodule::installpasswordstore(std::move(previousStore));
        ServerIntervals::forNewConnections() = {};
    }

    // A window connected to "sales" through the menu, its "orders" table chosen.
    TABLEBROWSER *onSales()
    {
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
        if (window) {
            activate(*window);
            EXPECT_TRUE(chooseTable(*window, QStringLiteral("orders")));
        }
        return window;
    }

    static bool showsATransaction(TABLEBROWSER &window) { return window.Toolbar11().CommitButton->Enabled(); }

    // Connected to "my stock" in manual-commit mode with a transaction begun: the first item's
    // shelf is being typed over with 9, not yet written.
    TABLEBROWSER *typingShelfInATransaction()
    {
        launch({local});
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        if (!window)
            return nullptr;
        activate(*window);
        if (!chooseTable(*window, QStringLiteral("items")))
            return nullptr;
        Toolbar1 &bar = window->Toolbar11();
        clickToolItem(*window, bar.AutoCommitButton);
        settle(200);
        clickToolItem(*window, bar.BeginButton);
        // BEGIN waits for the server's reply on a task: the toolbar shows when it came.
        if (!waitFor([&bar] { return bar.CommitButton->Enabled(); }, 10000))
            return nullptr;
        listboxcanvasClass &grid = window->Contentlistbox();
        doubleClickCell(grid, 0, gridColumn(grid, QStringLiteral("shelf")));
        settle();
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("9"));
        return window;
    }

    // The waits of the connections windows make from now on (this case's only).
    static platform::cubesql::CubeSQLIntervals &newConnections() { return ServerIntervals::forNewConnections(); }
    // New connections announce this timeout and hold their login to it.
    static void setServerTimeout(int seconds) { newConnections().timeoutSeconds = seconds; }

    // Replaces the text of the form's field as a user does: a click into it, select all, type.
    static void retype(platform::Window &form, const QString &field, const QString &text)
    {
        QLineEdit *edit = form.ControlAs<platform::TextField>(field).lineEdit();
        click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // File > Connect to CUBE SQL Server... and, once the new window shows the form, `fill`
    // acts on it; the new window is returned. From a window that lost its server, the form
    // shows in that window, which is returned once it is connected again.
    TABLEBROWSER *connectThroughMenu(const std::function<void(platform::Window &)> &fill)
    {
        const auto before = mainWindows();
        TABLEBROWSER *lost = front().windowTitle().endsWith(QStringLiteral(" (not connected)")) ? &front() : nullptr;
        ui().dialogActions.push_back([this, fill](QDialog *dialog) {
            dialogTexts << visibleTexts(dialog).join(QLatin1Char('\n'));
            auto *form = dynamic_cast<platform::Window *>(dialog);
            if (!form) {
                ADD_FAILURE() << "the dialog shown is not the connection form";
                return;
            }
            fill(*form);
        });
        const qsizetype formsBefore = ui().modalTitles.size();
        menu(front(), {QStringLiteral("File"), QStringLiteral("Connect to CUBE SQL Server...")});
        // The new window's start-up timer shows the form; the window is back once the form has
        // been shown and answered (other windows' waits may run on meanwhile, so this waits for
        // that and not for every task to end).
        const auto made = [&]() -> TABLEBROWSER * {
            for (TABLEBROWSER *window : mainWindows())
                if (std::find(before.begin(), before.end(), window) == before.end())
                    return window;
            return nullptr;
        };
        waitFor([&] { return ui().modalTitles.size() > formsBefore && !modalDialog(); }, 15000);
        settle(200);
        if (TABLEBROWSER *window = made())
            return window;
        if (lost && !lost->windowTitle().contains(QStringLiteral("not connected")))
            return lost;
        ADD_FAILURE() << "no new window";
        return nullptr;
    }

    // The whole form typed in, then Connect pressed.
    void typeForm(platform::Window &form, const QString &database, const QString &password = kPassword)
    {
        retype(form, hostField(), QStringLiteral("127.0.0.1"));
        retype(form, userField(), kUser);
        retype(form, passwordField(), password);
        retype(form, portField(), QString::number(server.port()));
        retype(form, databaseField(), database);
        pressButton(&form, QStringLiteral("Connect"));
    }

    static QComboBox *databaseChooser(TABLEBROWSER &window) { return window.Toolbar11().ToolItem10->comboBox(); }

    // The database chooser in the toolbar, opened with a click and the row clicked; back when the
    // window has done with the choice (unless told not to wait for it).
    static void chooseDatabase(TABLEBROWSER &window, const QString &name, bool waitForTheEnd = true)
    {
        // A quit the case sends meanwhile may close the window in any of the settles below.
        const QPointer<TABLEBROWSER> switching(&window);
        QComboBox *combo = databaseChooser(window);
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << "the chooser has no " << name.toStdString();
        click(combo);
        const QPointer<QAbstractItemView> view = combo->view();
        ASSERT_TRUE(waitFor([view] { return view && view->isVisible(); }, 2000)) << "the chooser's list did not open";
        // A release within a double-click time of the opening press is taken for its end.
        settle(QApplication::doubleClickInterval() + 50);
        if (!switching || !view)
            return;
        const QModelIndex at = view->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        settle(300);
        if (!waitForTheEnd)
            return;
        // The window's busy wheel turns until the database is open or the switch failed (a
        // wait given up, a quit that closed the window).
        EXPECT_TRUE(waitFor([switching] { return !switching || !busyWheelTurns(*switching); }, 30000))
            << "the switch to " << name.toStdString() << " never ended";
    }

    static bool busyWheelTurns(TABLEBROWSER &window)
    {
        platform::Control *wheel = window.FindControl(QStringLiteral("ProgressWheel1"));
        return wheel && wheel->Visible();
    }

    static QStringList chooserRows(TABLEBROWSER &window)
    {
        QStringList rows;
        for (int i = 0; i < databaseChooser(window)->count(); ++i)
            rows << databaseChooser(window)->itemText(i);
        return rows;
    }

    static QStringList tableList(TABLEBROWSER &window)
    {
        QComboBox *tables = window.ControlAs<platform::PopupMenu>(tableChooser()).comboBox();
        QStringList rows;
        for (int i = 0; i < tables->count(); ++i)
            rows << tables->itemText(i);
        return rows;
    }

    static QStringList titles()
    {
        QStringList out;
        for (TABLEBROWSER *window : mainWindows())
            out << window->windowTitle();
        return out;
    }

    static void activate(TABLEBROWSER &window)
    {
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window, 1000);
    }

    // The window that shows a wait for the server, when one is shown.
    static QWidget *shownWait()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("WaitDialog") && widget->isVisible())
                return widget;
        return nullptr;
    }

    // In `ms`, the user reads the time waited in the wait window (into `waited`, when given)
    // and clicks its Cancel.
    static void cancelWaitAfter(int ms, QString *waited = nullptr)
    {
        QTimer::singleShot(ms, Qt::PreciseTimer, [waited] {
            QWidget *wait = shownWait();
            if (!wait) {
                ADD_FAILURE() << "no wait window shows";
                return;
            }
            if (waited)
                *waited = wait->findChild<QLabel *>(QStringLiteral("WaitedTime"))->text();
            click(wait->findChild<QPushButton *>());
        });
    }

    // What a window that lost its server shows: its title says so, and it offers nothing of
    // the server any more (no databases, tables, rows or transaction commands).
    static void expectShownAsNotConnected(TABLEBROWSER &window)
    {
        EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" (not connected)")))
            << window.windowTitle().toStdString();
        EXPECT_EQ(chooserRows(window), QStringList());
        EXPECT_EQ(tableList(window), QStringList());
        EXPECT_EQ(window.Contentlistbox().listcount(), 0);
        Toolbar1 &bar = window.Toolbar11();
        for (platform::ToolItem *item : {bar.AutoCommitButton, bar.BeginButton, bar.RollBackButton, bar.CommitButton})
            EXPECT_FALSE(item->Enabled()) << item->Name().toStdString();
    }

    CubeSQLTestServer server{temp.root(), kUser, kPassword};
    QString salesPath;
    QString stockPath;
    QString local;
    std::unique_ptr<PasswordStore> previousStore;
};
