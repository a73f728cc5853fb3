// Forms that must hold still while the user works in them, on the test desktop (Xvfb with
// openbox, 1280x720) with the program's input device: the Create Trigger sheet keeps its frame,
// place and size, through every choice of its popups, its preview following each choice; on the
// Structure page a field typed into a new row is added by one click below the last row, also
// after the keyboard's focus has left the row for another control.
#include "launch/WindowFrameFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <sqlite3.h>

#include <algorithm>

namespace {

// The declared type of the field `name` of `table` in `file`, read while the program may be
// writing it (a lock is waited out); empty while there is no such field.
QString fieldType(const QString &file, const char *table, const char *name)
{
    sqlite3 *db = nullptr;
    QString type;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT type FROM pragma_table_info(?1) WHERE name = ?2", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 2, name, -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW)
                type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return type;
}

std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class SheetSteadiness : public WindowFrame {
protected:
    QString twoTables()
    {
        const QString file = temp.path(QStringLiteral("steady.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT);"
                                             "CREATE TABLE orders(id INTEGER PRIMARY KEY, total REAL);"
                                             "INSERT INTO customers VALUES (1, 'Ann');"));
        return file;
    }

    // Every frame `window` stands at for `ms` milliseconds, from now.
    std::vector<QRect> framesFor(const DrivenProgram::Shown &window, int ms)
    {
        std::vector<QRect> frames;
        QElapsedTimer watching;
        watching.start();
        while (watching.elapsed() < ms) {
            if (const std::optional<QRect> frame = desktop.frameOf(window.native);
                frame && (frames.empty() || frames.back() != *frame))
                frames.push_back(*frame);
            QTest::qWait(30);
        }
        return frames;
    }

    // Chooses the item `down` rows below the popup's current one (above it when negative), by
    // keys in its open list.
    void choose(const char *popup, int down)
    {
        act(QStringLiteral("click ") + QString::fromLatin1(popup));
        program->waitForOrTell(
            [](const DrivenProgram::Windows &shown) {
                return std::any_of(shown.begin(), shown.end(), [](const DrivenProgram::Shown &window) {
                    return window.active && window.className == QLatin1String("QComboBoxPrivateContainer");
                });
            },
            "the popup's list open");
        for (int n = 0; n < std::abs(down); ++n)
            act(down > 0 ? QStringLiteral("key Down") : QStringLiteral("key Up"));
        act(QStringLiteral("key Return"));
    }

    // The text a label of `window` shows, as the device reports it.
    QString shownText(const DrivenProgram::Shown &window, const QString &name)
    {
        const QJsonArray texts = QJsonDocument::fromJson(program->send(QStringLiteral("look ") + window.id).toUtf8())
                                     .object()
                                     .value(QLatin1String("texts"))
                                     .toArray();
        for (const QJsonValue &value : texts)
            if (value.toObject().value(QLatin1String("name")).toString() == name)
                return value.toObject().value(QLatin1String("text")).toString();
        return {};
    }
};

} // namespace

// Choosing the event (INSERT shows the ON CONFLICT field), then a table, then UPDATE OF (which
// shows the column list) and the other table: the sheet's frame never moves nor grows, and the
// preview names each table chosen.
TEST_F(SheetSteadiness, TheCreateTriggerSheetHoldsStillThroughEveryChoice)
{
    ASSERT_TRUE(program->start(temp.root(), {twoTables()}));
    const DrivenProgram::Shown main = newWindow(kMainWindow);
    ASSERT_FALSE(main.id.isEmpty());
    frameWithin(main, "the main window");
    ASSERT_TRUE(act(QStringLiteral("click Triggers")));
    ASSERT_TRUE(act(QStringLiteral("click Canvas371")));
    ASSERT_TRUE(act(QStringLiteral("click Trigger")));
    const DrivenProgram::Shown sheet = newWindow(QStringLiteral("CreateTrigger"));
    ASSERT_FALSE(sheet.id.isEmpty());
    // It hangs from its window's title bar, as every sheet does.
    expectPlacedOn(main, sheet, true, "the Create Trigger sheet");
    const std::vector<QRect> opened = framesFor(sheet, 1000);
    ASSERT_FALSE(opened.empty());
    const QRect frame = opened.back();
    const struct {
        const char *popup;
        int down;
        const char *what;
        const char *table; // the table the preview then names, or none
    } choices[] = {
        {"PopupMenu3", 1, "the event INSERT", nullptr},
        {"PopupMenu1", 1, "the table orders", "\"orders\""},
        {"PopupMenu3", 2, "the event UPDATE OF", nullptr},
        {"PopupMenu1", -1, "the table customers", "\"customers\""},
    };
    for (const auto &choice : choices) {
        SCOPED_TRACE(choice.what);
        choose(choice.popup, choice.down);
        std::string moves;
        for (const QRect &seen : framesFor(sheet, 1500))
            if (seen != frame)
                moves += " " + text(seen);
        EXPECT_TRUE(moves.empty()) << "the sheet, framed at " << text(frame) << ", stood at" << moves << " after "
                                   << choice.what << " was chosen";
        if (choice.table)
            EXPECT_TRUE(shownText(sheet, QStringLiteral("Label2")).contains(QLatin1String(choice.table)))
                << "the preview does not name the table: " << shownText(sheet, QStringLiteral("Label2")).toStdString();
    }
}

// A new field's name typed and Tab pressed (which opens the type's list below the row, the
// keyboard staying in the field grid), then one click below the last row, on the desktop's own
// pointer: the list closes and the field is added, of the type the row shows. The click that
// closed the list used to be spent on it, and a second click was needed.
TEST_F(SheetSteadiness, ANewFieldIsAddedByOneClickBelowTheLastRowWithTheTypeListOpen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool missing (scripts/setup installs it)";
    const QString file = twoTables();
    ASSERT_TRUE(program->start(temp.root(), {file}));
    const DrivenProgram::Shown main = newWindow(kMainWindow);
    ASSERT_FALSE(main.id.isEmpty());
    frameWithin(main, "the main window");
    ASSERT_TRUE(act(QStringLiteral("click Structure")));
    ASSERT_TRUE(act(QStringLiteral("clickat ListBox3 50 48"))); // customers, the first table
    // The field grid shows the table's fields once "+" opens a new row's name for typing.
    QJsonObject focused;
    const bool editing = QTest::qWaitFor(
        [&] {
            act(QStringLiteral("click AddfieldButton"));
            QTest::qWait(300);
            focused = QJsonDocument::fromJson(program->send(QStringLiteral("focus")).toUtf8()).object();
            return focused.value(QLatin1String("name")).toString() == QLatin1String("rpeditcell1");
        },
        20000);
    ASSERT_TRUE(editing) << "no new field row to type in; the focus is on "
                         << focused.value(QLatin1String("name")).toString().toStdString();
    ASSERT_TRUE(act(QStringLiteral("type added_one")));
    ASSERT_TRUE(act(QStringLiteral("key Tab")));
    const auto menuOpen = [](const DrivenProgram::Windows &shown) {
        return std::any_of(shown.begin(), shown.end(), [](const DrivenProgram::Shown &window) {
            return window.className == QLatin1String("QMenu");
        });
    };
    ASSERT_TRUE(program->waitForOrTell(menuOpen, "the type's list open"));
    // Below the new row, left of the type's list.
    const QJsonArray cell = focused.value(QLatin1String("rect")).toArray();
    const QPoint below = desktop.insideOf(main.native).topLeft() +
                         QPoint(cell[0].toInt() + 20, cell[1].toInt() + cell[3].toInt() + 60);
    QProcess click;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), desktop.display());
    click.setProcessEnvironment(environment);
    click.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(below.x()),
                                            QString::number(below.y()), QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(click.waitForFinished(10000) && click.exitCode() == 0);
    QString type;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            type = fieldType(file, "customers", "added_one");
            return !type.isEmpty();
        },
        10000))
        << "one click below the last row did not add the field";
    EXPECT_EQ(type.toLower().toStdString(), "integer");
    EXPECT_TRUE(program->waitFor([&](const DrivenProgram::Windows &shown) { return !menuOpen(shown); }, 5000))
        << "the type's list stays open";
}
