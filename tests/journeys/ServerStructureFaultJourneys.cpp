// The Structure page's commands that switch something on while they wait for a server's read
// (the busy wheel, the Add button off, the grid's dragged order, the list's typed name): when the
// reader of a reply throws on the task (here the check whether the table is kept by a virtual
// table: the server says it is a shadow table, and the row naming its owner comes without the
// owner's text, a reply of the right form that the reader cannot take), the fault is told once
// and what the command switched on goes back; the window stays connected, the pending field row
// stays for another try, and the same command made again, the replies whole, does what it is for.
// (A command whose only read is the table's text, Show Create Table or Add's wait, cannot be made
// to throw so: every row the client accepts has the one column that read takes.)
#include "journeys/SlowChoices.h"

#include "controls/FooterBarCanvas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/TextArea.h"

#include <QtCore/QtEndian>

namespace {

// A cursor of one text column named `name` and one row holding `value`.
QByteArray oneTextCell(const QByteArray &name, const QByteArray &value)
{
    const auto be32 = [](uint32_t number) {
        QByteArray bytes(4, '\0');
        qToBigEndian(number, bytes.data());
        return bytes;
    };
    constexpr uint8_t kProtocol2009 = 0x01;
    constexpr uint32_t kText = 3;
    const QByteArray payload = be32(kText) + be32(uint32_t(value.size())) + name + '\0' + value;
    return CubeSQLTestServer::replyHeader(uint32_t(payload.size()), 0, kProtocol2009, 0, 1, 1, 0) + payload;
}

// The table reads as a shadow table (its kind, from the table list), and the row that names its
// owner holds the owner's name but not its text: reading that text throws on the task.
void ownerReadThrows(CubeSQLTestServer &server, int checksBefore)
{
    server.answerRawFor(QStringLiteral("SELECT type FROM pragma_table_list"), oneTextCell("type", "shadow"),
                        checksBefore);
    server.answerRawFor(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE"),
                        oneTextCell("name", "orders"));
}

class ServerStructureFaultJourney : public SlowChoiceJourney {
protected:
    static platform::ProgressWheel &wheel(TABLEBROWSER &window) { return structureWheel(window); }
    static FooterBarCanvas &addButton(TABLEBROWSER &window)
    {
        return window.ControlAs<FooterBarCanvas>(QStringLiteral("AddfieldButton"));
    }
    static QImage looks(TABLEBROWSER &window, const QString &control)
    {
        return window.ControlAs<platform::Canvas>(control).grab().toImage();
    }
    // The table's name in the table list typed over with `to`, then Return.
    static void renaming(TABLEBROWSER &window, const QString &to)
    {
        platform::Listbox &tables = window.ListBox3();
        doubleClickListRow(tables, listRowWithText(tables, QStringLiteral("orders"), 1));
        settle(300);
        key(Qt::Key_A, Qt::ControlModifier);
        type(to);
        key(Qt::Key_Return);
    }
};

TEST_F(ServerStructureFaultJourney, AReadThatFailsOnTheTaskPutsBackWhatItsCommandSwitchedOn)
{
    const struct {
        const char *name;
        bool pendingRow;  // a new field row is pending first (Add pressed once)
        int checksBefore; // virtual-table checks the command makes before the one that throws
        std::function<void(TABLEBROWSER &)> command;
        std::function<bool(TABLEBROWSER &)> done; // what the command made again does has come
        int64_t rowsAfter;                        // the field grid's rows after the fault
    } cases[] = {
        // Whether the table is virtual is read first, before the wheel turns for the table's text.
        {"Add with a field row pending", true, 0, [](TABLEBROWSER &window) { click(&addButton(window)); },
         // The field added, and a new pending row after it.
         [](TABLEBROWSER &window) { return !wheel(window).Visible() && window.Listbox4().listcount() == 5; }, 4},
        // The list shows the typed name while whether the table may be renamed is read.
        {"rename the table", false, 0, [](TABLEBROWSER &window) { renaming(window, QStringLiteral("orders_renamed")); },
         [](TABLEBROWSER &window) {
             return listRowWithText(window.ListBox3(), QStringLiteral("orders_renamed"), 1) >= 0 &&
                    listRowWithText(window.ListBox3(), QStringLiteral("orders"), 1) < 0 && !wheel(window).Visible();
         },
         3},
        // The grid shows the dragged order while what the rebuild needs is read.
        {"drag a field to another place", false, 0,
         [](TABLEBROWSER &window) { draggingLastFieldFirst(window, QStringLiteral("orders")); },
         [](TABLEBROWSER &window) {
             return !wheel(window).Visible() && window.Listbox4().listcount() == 3 &&
                    window.Listbox4().cell(0, 0) == QStringLiteral("qty");
         },
         3},
    };
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SqlFixture::run(salesPath, QStringLiteral("DROP TABLE IF EXISTS orders; DROP TABLE IF EXISTS orders_renamed;"
                                                  "CREATE TABLE orders(id INTEGER PRIMARY KEY, item TEXT, qty INTEGER);"
                                                  "INSERT INTO orders VALUES (1, 'pen', 3), (2, 'ink', NULL);"));
        TABLEBROWSER *window = salesStructureOnOrders();
        ASSERT_TRUE(window);
        ASSERT_TRUE(waitFor([&] { return ordersFieldsShown(*window); }, 5000));
        settle(200);
        if (c.pendingRow) {
            click(&addButton(*window));
            ASSERT_TRUE(waitFor([&] { return window->Listbox4().listcount() == 4; }, 5000));
            settle(200);
        }
        const QImage createButton = looks(*window, QStringLiteral("Canvas35"));
        ui().messages.clear();

        ownerReadThrows(server, c.checksBefore);
        c.command(*window);
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
        // What the file holds is shown: the table under its own name, its fields in their order.
        EXPECT_TRUE(waitFor(
            [&] {
                return listRowWithText(window->ListBox3(), QStringLiteral("orders"), 1) >= 0 &&
                       window->Listbox4().listcount() == c.rowsAfter && window->Listbox4().cell(0, 0) == "id";
            },
            5000));
        settle(300);
        ASSERT_EQ(ui().messages, QStringList{QStringLiteral("You have an sql error: Out Of Bounds")});
        EXPECT_FALSE(wheel(*window).Visible()) << "the busy wheel turns on after the fault was told";
        EXPECT_TRUE(addButton(*window).Enabled()) << "Add stays off after the fault was told";
        EXPECT_TRUE(looks(*window, QStringLiteral("Canvas35")) == createButton) << "Show Create Table stays pressed";
        EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("not connected")));
        EXPECT_EQ(window->Listbox4().listcount(), c.rowsAfter) << "the pending field row was not kept";

        // The same command again, its reply whole.
        ui().messages.clear();
        c.command(*window);
        EXPECT_TRUE(waitFor([&] { return c.done(*window); }, 10000));
        settle(300);
        EXPECT_EQ(ui().messages, QStringList());
        window->Close();
        settle(200);
    }
}

} // namespace
