// The commands of a server window that read the server before they go on, each with the reply to
// its read cut half-way, so that the connection goes with it: the loss empties the window (its
// table list, table chooser and field grid) before the command's completion comes, and what the
// completion then does must not read the emptied window. Each command ends with one message that
// tells the failure, the window shown as not connected, nothing it switched on for the wait left
// on (the busy wheel, Add off, Show Create Table pressed), and no fault that only the log saw.
#include "journeys/SlowChoices.h"

#include "controls/FooterBarCanvas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressWheel.h"
#include "structure/StructureText.h"
#include "contentrows/ContentQuery.h"

#include <QtCore/QMutex>

namespace {

// The warnings the program logs while one lives (and hands on to the handler before it).
class LoggedWarnings {
public:
    LoggedWarnings() { previous_ = qInstallMessageHandler(&LoggedWarnings::handle); }
    ~LoggedWarnings() { qInstallMessageHandler(previous_); }
    LoggedWarnings(const LoggedWarnings &) = delete;
    LoggedWarnings &operator=(const LoggedWarnings &) = delete;
    static QStringList taken()
    {
        const QMutexLocker lock(&mutex_);
        return std::exchange(lines_, {});
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg) {
            const QMutexLocker lock(&mutex_);
            lines_ << text;
        }
        if (previous_)
            previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
    static inline QMutex mutex_;
    static inline QStringList lines_;
};

class ServerLostReplyJourney : public SlowChoiceJourney {
protected:
    static platform::ProgressWheel &wheel(TABLEBROWSER &window) { return structureWheel(window); }
    static FooterBarCanvas &footerButton(TABLEBROWSER &window, const char *name)
    {
        return window.ControlAs<FooterBarCanvas>(QString::fromLatin1(name));
    }
    static QImage looks(TABLEBROWSER &window, const QString &control)
    {
        return window.ControlAs<platform::Canvas>(control).grab().toImage();
    }
};

TEST_F(ServerLostReplyJourney, ACommandWhoseReplyIsCutEndsWithOneMessageAndTheWindowNotConnected)
{
    const QString tableText = StructureText::createStatementQuery(QStringLiteral("orders"));
    const struct {
        const char *name;
        QString page;    // the page the command is made on
        bool pendingRow; // a new field row is pending first (Add pressed once)
        QString cut;     // the statement whose reply is cut
        std::function<void(TABLEBROWSER &)> command;
        QString told = {}; // words the one message must hold, where the door has its own
    } cases[] = {
        // Whether the table is virtual is read first.
        {"Add with a field row pending", QStringLiteral("Structure"), true, tableText,
         [](TABLEBROWSER &window) { click(&footerButton(window, "AddfieldButton")); }},
        {"Add (a new field row)", QStringLiteral("Structure"), false, tableText,
         [](TABLEBROWSER &window) { click(&footerButton(window, "AddfieldButton")); }},
        {"Duplicate the selected field", QStringLiteral("Structure"), false, tableText,
         [](TABLEBROWSER &window) {
             listboxcanvasClass &fields = window.Listbox4();
             click(&fields, QPoint(20, int(fields.rowtop(1) + fields.defaultrowheight / 2)));
             settle(200);
             click(&footerButton(window, "DupFieldButton"));
         }},
        // The table's text is read while the wheel turns and Add is off.
        {"Return in the pending field row", QStringLiteral("Structure"), true, tableText,
         [](TABLEBROWSER &window) {
             listboxcanvasClass &fields = window.Listbox4();
             doubleClickCell(fields, fields.listcount() - 1, 0);
             settle(300);
             key(Qt::Key_Return);
         }},
        {"Show Create Table", QStringLiteral("Structure"), false, tableText,
         [](TABLEBROWSER &window) { clickControl(window, QStringLiteral("Canvas35")); }},
        {"rename the table", QStringLiteral("Structure"), false, tableText,
         [](TABLEBROWSER &window) {
             platform::Listbox &tables = window.ListBox3();
             doubleClickListRow(tables, listRowWithText(tables, QStringLiteral("orders"), 1));
             settle(300);
             key(Qt::Key_A, Qt::ControlModifier);
             type(QStringLiteral("orders_renamed"));
             key(Qt::Key_Return);
         }},
        {"drag a field to another place", QStringLiteral("Structure"), false, tableText,
         [](TABLEBROWSER &window) { draggingLastFieldFirst(window, QStringLiteral("orders")); }},
        // The field grid and index list of another table, read on the task.
        {"choose another table", QStringLiteral("Structure"), false,
         StructureText::createStatementQuery(QStringLiteral("customers")),
         [](TABLEBROWSER &window) { chooseStructureTable(window, QStringLiteral("customers")); }},
        // The Content page's columns of the chosen table, read on the task.
        {"choose a table on the Content page", QStringLiteral("Content"), false,
         firstColumnRead(QStringLiteral("customers")),
         [](TABLEBROWSER &window) {
             choosePopupRow(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")),
                            QStringLiteral("customers"), true);
         }},
        // The rows of the chosen table, loaded at once as the user's setting has it.
        {"choose a table whose rows load at once", QStringLiteral("Content"), false,
         QStringLiteral("Select rowid,* from ") + ContentQuery::tableName(QStringLiteral("customers")),
         [](TABLEBROWSER &window) {
             Prefsmodule::loadrecsimmediately = true;
             choosePopupRow(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")),
                            QStringLiteral("customers"), true);
         }},
        // With loads limited, the rows are counted first, the wheel turning and Add off.
        {"choose a table whose limited rows load at once", QStringLiteral("Content"), false,
         ContentQuery::countStatement(ContentQuery::tableName(QStringLiteral("customers"))),
         [](TABLEBROWSER &window) {
             Prefsmodule::loadrecsimmediately = true;
             Prefsmodule::limitqueryresult = true;
             choosePopupRow(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")),
                            QStringLiteral("customers"), true);
         }},
        // The view list read again and shown (WindowReads::readThenShow).
        {"refresh the view list", QStringLiteral("Views"), false,
         QStringLiteral("select * from sqlite_master where type = 'view' ORDER by name"),
         [](TABLEBROWSER &window) { clickControl(window, QStringLiteral("Canvas21")); }},
        // A view's text, read and shown.
        {"choose a view", QStringLiteral("Views"), false,
         QStringLiteral("select sql from sqlite_master where type = 'view' and name = 'cheap'"),
         [](TABLEBROWSER &window) {
             choosePopupRow(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu6")),
                            QStringLiteral("cheap"), true);
         }},
        // The table names read again and shown in every list (WindowReads::readThenShow).
        {"refresh the table list", QStringLiteral("Structure"), false, QStringLiteral("SHOW TABLES"),
         [](TABLEBROWSER &window) { clickControl(window, QStringLiteral("Canvas161")); }},
        {"refresh the Content page's table chooser", QStringLiteral("Content"), false, QStringLiteral("SHOW TABLES"),
         [](TABLEBROWSER &window) { clickControl(window, QStringLiteral("Canvas20")); }},
        // After a batch without rows, the table names are read again to follow what it made.
        {"a batch on the SQL page", QStringLiteral("SQL Query"), false, QStringLiteral("SHOW TABLES"),
         [this](TABLEBROWSER &window) { startQuery(window, QStringLiteral("CREATE TABLE IF NOT EXISTS made(a)")); }},
        // The batch's own reply cut after the statement went out: the server may have carried it out.
        {"a batch on the SQL page whose own reply is cut", QStringLiteral("SQL Query"), false,
         QStringLiteral("CREATE TABLE kept(a)"),
         [this](TABLEBROWSER &window) { startQuery(window, QStringLiteral("CREATE TABLE kept(a)")); },
         QStringLiteral("Whether the statement was carried out on the server is unknown")},
        {"a query on the SQL page whose rows' reply is cut", QStringLiteral("SQL Query"), false,
         QStringLiteral("SELECT * FROM orders"),
         [this](TABLEBROWSER &window) { startQuery(window, QStringLiteral("SELECT * FROM orders")); }},
    };
    SqlFixture::run(salesPath, QStringLiteral("CREATE TABLE customers(name TEXT);"
                                              "CREATE VIEW cheap AS SELECT item FROM orders;"));
    launch({local});
    const LoggedWarnings warnings;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Prefsmodule::loadrecsimmediately = Prefsmodule::limitqueryresult = false;
        TABLEBROWSER *window = salesStructureOnOrders();
        ASSERT_TRUE(window);
        ASSERT_TRUE(waitFor([&] { return ordersFieldsShown(*window); }, 5000))
            << window->Listbox4().listcount() << " fields, wheel " << wheel(*window).Visible() << ", "
            << window->windowTitle().toStdString() << ", " << ui().messages.join(u'|').toStdString();
        settle(200);
        if (c.pendingRow) {
            click(&footerButton(*window, "AddfieldButton"));
            ASSERT_TRUE(waitFor([&] { return window->Listbox4().listcount() == 4; }, 5000));
            settle(200);
        }
        menu(*window, {QStringLiteral("Tab"), c.page});
        settle(200);
        const QImage createButton = looks(*window, QStringLiteral("Canvas35"));
        ui().messages.clear();
        LoggedWarnings::taken();

        server.setFaultFor(c.cut, CubeSQLTestServer::Fault::CutReply);
        c.command(*window);
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000))
            << "nothing was told; logged: " << LoggedWarnings::taken().join(u'|').toStdString();
        ASSERT_TRUE(waitFor([&] { return window->runningtasks == 0; }, 10000));
        settle(500);
        EXPECT_EQ(ui().messages.size(), 1) << ui().messages.join(u'|').toStdString();
        EXPECT_FALSE(ui().messages.isEmpty() || ui().messages[0].trimmed().isEmpty());
        if (!c.told.isEmpty() && !ui().messages.isEmpty()) {
            EXPECT_TRUE(ui().messages[0].contains(c.told)) << ui().messages[0].toStdString();
        }
        expectShownAsNotConnected(*window);
        EXPECT_FALSE(wheel(*window).Visible()) << "the busy wheel turns on after the loss was told";
        EXPECT_FALSE(window->ControlAs<platform::Control>(QStringLiteral("ProgressWheel1")).Visible())
            << "the Content page's busy wheel turns on after the loss was told";
        EXPECT_TRUE(window->ControlAs<platform::Control>(QStringLiteral("Canvas6")).Enabled())
            << "the Content page's Add stays off after the loss was told";
        EXPECT_TRUE(footerButton(*window, "AddfieldButton").Enabled()) << "Add stays off after the loss was told";
        EXPECT_FALSE(window->ControlAs<platform::Control>(QStringLiteral("ChasingArrows2")).Visible())
            << "the SQL page's busy wheel turns on after the loss was told";
        EXPECT_TRUE(footerButton(*window, "runquerybutton").Enabled()) << "Run Query stays off after the loss was told";
        if (c.page == QLatin1String("Structure"))
            EXPECT_TRUE(looks(*window, QStringLiteral("Canvas35")) == createButton)
                << "Show Create Table stays pressed";
        const QStringList logged = LoggedWarnings::taken().filter(QStringLiteral("failed"));
        EXPECT_EQ(logged, QStringList()) << "a fault only the log saw";
        // Nothing pending keeps the window from closing, and nothing more is said.
        ui().messages.clear();
        const QPointer<TABLEBROWSER> closing(window);
        window->Close();
        EXPECT_TRUE(waitFor([&] { return !closing || !closing->isVisible(); }, 5000)) << "the window does not close";
        settle(200);
        EXPECT_EQ(ui().messages, QStringList());
    }
    Prefsmodule::loadrecsimmediately = Prefsmodule::limitqueryresult = false;
}

} // namespace
