// Content page journeys: a file opened at launch, a table chosen, cells edited with the
// mouse and the keyboard, and the file read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UpDownArrows.h"
#include "support/Screenshot.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace {

class ContentJourney : public Journey {
protected:
    // A shop file chosen in the open dialog that the launch shows.
    TABLEBROWSER &openShop()
    {
        file = path(QStringLiteral("shop.sqlite"));
        return launchOnFileMadeBy(file, QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, "
                                                       "age INTEGER);"
                                                       "INSERT INTO people VALUES (1, 'Ann', 31), (2, 'Bob', NULL), "
                                                       "(3, 'Cy', 7);"
                                                       "CREATE INDEX people_name ON people(name);"));
    }

    QString file;
};

TEST_F(ContentJourney, AChosenTableShowsAsTheFileHoldsIt)
{
    TABLEBROWSER &window = openShop();
    EXPECT_EQ(window.windowTitle(), file);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("people")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_EQ(grid.listcount(), 3);
    const int64_t name = gridColumn(grid, QStringLiteral("name"));
    const int64_t age = gridColumn(grid, QStringLiteral("age"));
    EXPECT_EQ(grid.cell(0, name), QStringLiteral("Ann"));
    EXPECT_EQ(grid.cell(1, age), QStringLiteral("nul"));
    EXPECT_TRUE(grid.cellisnull(1, age));
}

TEST_F(ContentJourney, ANumberTypedInPlaceAndCommittedByClickingAnotherRowReachesTheFile)
{
    TABLEBROWSER &window = openShop();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("people")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t age = gridColumn(grid, QStringLiteral("age"));
    doubleClickCell(grid, 0, age);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("32"));
    clickCell(grid, 2, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    EXPECT_EQ(
        FileCheck::typedRows(file, QStringLiteral("people")),
        QStringList({QStringLiteral("1:integer|Ann:text|32:integer"), QStringLiteral("2:integer|Bob:text|<null>:null"),
                     QStringLiteral("3:integer|Cy:text|7:integer")}));
    EXPECT_EQ(gridRow(grid, 0), QStringList({QStringLiteral("1"), QStringLiteral("Ann"), QStringLiteral("32")}));
    EXPECT_FILE_SOUND(file);
    EXPECT_EQ(FileCheck::schema(file),
              QStringList({QStringLiteral("index people_name on people"), QStringLiteral("table people on people")}));
}

// Tab from the first search value: through the search rows in reading order (every row's
// field, operator, value and its owner-drawn remove button, then the add button, the second
// and third rows included), on through the footer's picture buttons, each stop a control that
// shows its focus and takes what is typed; Space presses an owner-drawn button.
TEST_F(ContentJourney, TabVisitsEverySearchRowInReadingOrder)
{
    TABLEBROWSER &window = openShop();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("people")));
    clickControl(window, addSearchRowButton(), 0);
    settle(200);
    clickControl(window, addSearchRowButton(), 0);
    settle(200);
    clickControl(window, QStringLiteral("EditField1"), 0);
    settle(100);
    // The control that has the focus, by name and index.
    const auto focused = [&window] {
        QWidget *focus = QApplication::focusWidget();
        const platform::Control *control = nullptr;
        for (platform::Control *candidate : window.Controls())
            if (focus && (candidate->isAncestorOf(focus) || candidate == focus))
                control = candidate;
        return control ? control->Name() + QString::number(control->Index()) : QStringLiteral("<not a control>");
    };
    QStringList stops;
    QStringList unframed;
    for (int step = 0; step < 60; ++step) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        const QString stop = focused();
        if (step > 0 && stop == stops.first())
            break;
        stops << stop;
        auto *button = qobject_cast<platform::Canvas *>(focus);
        if ((button && button->isKeyboardButton()) || qobject_cast<platform::UpDownArrows *>(focus)) {
            // The frame in the highlight colour, over the control's own face.
            const QImage shown = focus->grab().toImage();
            const QColor highlight = focus->palette().color(QPalette::Highlight);
            if (shown.pixelColor(1, shown.height() / 2) != highlight ||
                shown.pixelColor(shown.width() / 2, shown.height() - 2) != highlight)
                unframed << stop;
            if (stop == QStringLiteral("addparam0") || stop == QStringLiteral("conjunction1"))
                saveScreenshot(&window, QStringLiteral("content-focused-") + stop);
        }
        key(Qt::Key_Tab);
        settle(30);
    }
    // The rows' value pickers and the second row's AND/OR switch are stops too (the later
    // rows' words only show the switch's choice).
    const QStringList rows = QStringLiteral("EditField10 parampopup0 subtractparam0 conjunction1 PopupMenu21 "
                                            "PopupMenu31 EditField11 parampopup1 subtractparam1 PopupMenu22 "
                                            "PopupMenu32 EditField12 parampopup2 subtractparam2 addparam0")
                                 .split(QLatin1Char(' '));
    const std::string walked = stops.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(stops.mid(0, rows.size()), rows) << walked;
    // Below them the limit box reads left to right, its check box and arrows included, then
    // the grid and the footer with its encoding popup.
    const QStringList limits = QStringLiteral("LimitRowsCheckmark-1 EditField3-1 EditField4-1 UpDownArrows1-1 "
                                              "PushButton6-1 PushButton5-1 Contentlistbox-1")
                                   .split(QLatin1Char(' '));
    const qsizetype box = stops.indexOf(limits.first());
    ASSERT_NE(box, -1) << walked;
    EXPECT_EQ(stops.mid(box, limits.size()), limits) << walked;
    const QStringList footer = QStringLiteral("Canvas3-1 Canvas5311-1 Canvas1-1 Canvas8-1 Canvas2-1 Canvas9-1 "
                                              "Canvas10-1 Canvas7-1 Canvas531111-1 Canvas5223-1 Canvas4-1 "
                                              "Canvas5-1 Canvas6-1")
                                   .split(QLatin1Char(' '));
    const qsizetype first = stops.indexOf(footer.first());
    ASSERT_NE(first, -1) << walked;
    EXPECT_EQ(stops.mid(first, footer.size()), footer) << walked;
    EXPECT_TRUE(unframed.isEmpty()) << "no focus frame on " << unframed.join(QLatin1Char(' ')).toStdString();

    // Space on the focused add button adds a fourth row, beside which the button now stands,
    // and puts the focus in its value, as a click does; Tab goes on to the row's value picker
    // and remove button, and Space there takes the row away again.
    QWidget *add = window.FindControl(QStringLiteral("addparam"), 0);
    ASSERT_TRUE(add && tabTo(add));
    key(Qt::Key_Space);
    settle(200);
    platform::Control *fourth = window.FindControl(QStringLiteral("EditField1"), 3);
    ASSERT_TRUE(fourth && fourth->isVisible()) << "Space did not press the add button";
    EXPECT_EQ(focused(), QStringLiteral("EditField13"));
    EXPECT_EQ(add->y(), window.FindControl(QStringLiteral("subtractparam"), 3)->y());
    key(Qt::Key_Tab);
    settle(30);
    EXPECT_EQ(focused(), QStringLiteral("parampopup3"));
    key(Qt::Key_Tab);
    settle(30);
    EXPECT_EQ(focused(), QStringLiteral("subtractparam3"));
    key(Qt::Key_Space);
    settle(200);
    platform::Control *gone = window.FindControl(QStringLiteral("EditField1"), 3);
    EXPECT_TRUE(!gone || !gone->isVisible()) << "Space did not press the remove button";
    EXPECT_EQ(add->y(), window.FindControl(QStringLiteral("subtractparam"), 2)->y());
}

// The owner-drawn controls that Tab reaches answer the keys pressed on them: Return on a row's
// value picker offers the field's values below the picker and puts the chosen one in the row;
// Space on the AND/OR switch makes the search an OR search; Space on "Use Search Params" leaves
// the rows out of Get; the arrow keys step the start; Search, Show All and Last N leave the
// row-limit box as the user set it; Space on the encoding segment offers the
// encodings below it, and the grid shows its text in the chosen one.
TEST_F(ContentJourney, TheOwnerDrawnControlsAnswerTheKeyboard)
{
    file = path(QStringLiteral("names.sqlite"));
    TABLEBROWSER &window = launchOnFileMadeBy(
        file, QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT);"
                             "INSERT INTO people VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cy'), (4, 'Zo\u00eb');"));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("people")));
    listboxcanvasClass &grid = window.Contentlistbox();
    // Tab to the control, then the key.
    const auto pressOn = [&window](const QString &name, int index, Qt::Key pressed) {
        QWidget *control = window.FindControl(name, index);
        ASSERT_TRUE(control && control->isVisible()) << name.toStdString();
        ASSERT_TRUE(tabTo(control)) << "Tab never reached " << name.toStdString();
        key(pressed);
        settle(200);
    };
    const auto text = [&window](const char *name, int index = -1) {
        return platform::controlAs<platform::TextField>(*window.FindControl(QLatin1String(name), index)).Text();
    };
    const auto belowOf = [&window](const char *name, int index = -1) {
        QWidget *control = window.FindControl(QLatin1String(name), index);
        return control->mapToGlobal(QPoint(0, control->height()));
    };

    // The first row searches "id": its picker lists 1 to 4.
    ui().popupChoices.push_back(QStringLiteral("3"));
    pressOn(QStringLiteral("parampopup"), 0, Qt::Key_Return);
    ASSERT_FALSE(ui().popupMenus.isEmpty()) << "Return did not open the value picker";
    EXPECT_EQ(ui().popupMenus.back(), QStringLiteral("1 2 3 4").split(QLatin1Char(' ')));
    EXPECT_EQ(ui().popupPositions.back(), belowOf("parampopup", 0));
    EXPECT_EQ(text("EditField1", 0), QStringLiteral("3"));

    // A second row "id = 1", switched to OR.
    pressOn(QStringLiteral("addparam"), 0, Qt::Key_Space);
    pressOn(QStringLiteral("PopupMenu2"), 1, Qt::Key_Down);
    ASSERT_EQ(platform::controlAs<platform::PopupMenu>(*window.FindControl(QStringLiteral("PopupMenu2"), 1)).Text(),
              QStringLiteral("id"));
    clickControl(window, QStringLiteral("EditField1"), 1);
    type(QStringLiteral("1"));
    pressOn(QStringLiteral("conjunction"), 1, Qt::Key_Space);
    const QString openedCount = text("EditField3");
    pressOn(QStringLiteral("PushButton1"), -1, Qt::Key_Space); // Search
    ASSERT_TRUE(waitFor([&grid] { return grid.listcount() == 2; })) << grid.listcount() << " rows for id 3 OR id 1";
    // The search leaves the row-limit box as it stood.
    EXPECT_EQ(text("EditField3"), openedCount);
    EXPECT_EQ(text("EditField4"), QStringLiteral("0"));

    // Get with a limit keeps the search while "Use Search Params" is on, and drops it after Space.
    // Tab selects the count's text, and the new count is typed over it.
    ASSERT_TRUE(tabTo(window.FindControl(QStringLiteral("EditField3")))) << "Tab never reached the row count";
    type(QStringLiteral("10"));
    EXPECT_EQ(text("EditField3"), QStringLiteral("10"));
    pressOn(QStringLiteral("LimitRowsCheckmark"), -1, Qt::Key_Space);
    pressOn(QStringLiteral("PushButton6"), -1, Qt::Key_Space); // Get
    EXPECT_TRUE(waitFor([&grid] { return grid.listcount() == 4; })) << grid.listcount() << " rows without the search";

    // The arrows step the start by the count, up and down.
    pressOn(QStringLiteral("UpDownArrows1"), -1, Qt::Key_Up);
    EXPECT_EQ(text("EditField4"), QStringLiteral("10"));
    // Show All and Last N leave the box as the user set it, ready for the next Get.
    for (const char *load : {"PushButton3", "PushButton5"}) {
        pressOn(QLatin1String(load), -1, Qt::Key_Space);
        EXPECT_TRUE(waitFor([&grid] { return grid.listcount() == 4; })) << load;
        EXPECT_EQ(text("EditField3"), QStringLiteral("10")) << load;
        EXPECT_EQ(text("EditField4"), QStringLiteral("10")) << load;
    }
    pressOn(QStringLiteral("UpDownArrows1"), -1, Qt::Key_Down);
    EXPECT_EQ(text("EditField4"), QStringLiteral("0"));

    // UTF-8 bytes read as ISO Latin 1.
    ui().popupChoices.push_back(QStringLiteral("ISO Latin 1"));
    pressOn(QStringLiteral("Canvas5311"), -1, Qt::Key_Space);
    ASSERT_FALSE(ui().popupMenus.isEmpty());
    EXPECT_TRUE(ui().popupMenus.back().contains(QStringLiteral("ISO Latin 1"))) << "Space did not open the encodings";
    EXPECT_EQ(ui().popupPositions.back(), belowOf("Canvas5311"));
    EXPECT_TRUE(waitFor([&grid] {
        return grid.listcount() == 4 && gridRow(grid, 3).contains(QStringLiteral("Zo\u00c3\u00ab"));
    })) << gridRow(grid, 3).join(QLatin1Char(' ')).toStdString();
    saveScreenshot(&window, QStringLiteral("content-keyboard-presses"));
}

// With "Auto-manage column widths" on (its default), a chosen table's columns are as wide as
// their texts, within the window: a long name shows whole, a short number column is narrow.
TEST_F(ContentJourney, ColumnsAreFittedToTheirTextsWithinTheWindow)
{
    file = path(QStringLiteral("wide.sqlite"));
    TABLEBROWSER &window =
        launchOnFileMadeBy(file, QStringLiteral("CREATE TABLE places(n INTEGER, description TEXT, huge TEXT);"
                                                "INSERT INTO places VALUES (1, 'A harbour town on the northern coast', "
                                                "printf('%.400c', 'x')), (2, 'Hills', 'y');"));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("places")));
    settle(300);
    listboxcanvasClass &grid = window.Contentlistbox();
    const auto width = [&grid](const QString &heading) { return grid.column[gridColumn(grid, heading)]->widthactual; };
    const QFontMetrics metrics(grid.font());
    const int text = metrics.horizontalAdvance(QStringLiteral("A harbour town on the northern coast"));
    EXPECT_GE(width(QStringLiteral("description")), text) << "the long text is cut";
    EXPECT_LE(width(QStringLiteral("description")), text + 40) << "the column is wider than its text";
    EXPECT_LT(width(QStringLiteral("n")), 80) << "the number column takes the common width";
    EXPECT_LE(width(QStringLiteral("huge")), grid.Width()) << "a column wider than the window";
    saveScreenshot(&window, QStringLiteral("content-fitted-columns"));
}

} // namespace
