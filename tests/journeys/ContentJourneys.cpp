// Content page journeys: a file opened at launch, a table chosen, cells edited with the
// mouse and the keyboard, and the file read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Canvas.h"
#include "support/Screenshot.h"
#include "support/SqlFixture.h"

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
        SqlFixture::run(file, QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, age INTEGER);"
                                             "INSERT INTO people VALUES (1, 'Ann', 31), (2, 'Bob', NULL), (3, 'Cy', 7);"
                                             "CREATE INDEX people_name ON people(name);"));
        // The start-up dialog of a launch without files picks it.
        ui().openFiles.push_back(file);
        launch();
        return front();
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
        if (button && button->isKeyboardButton()) {
            // The frame in the highlight colour, over the button's own picture.
            const QImage shown = button->grab().toImage();
            const QColor highlight = button->palette().color(QPalette::Highlight);
            if (shown.pixelColor(1, shown.height() / 2) != highlight ||
                shown.pixelColor(shown.width() / 2, shown.height() - 2) != highlight)
                unframed << stop;
            if (stop == QStringLiteral("addparam0"))
                saveScreenshot(&window, QStringLiteral("content-focused-add-row-button"));
        }
        key(Qt::Key_Tab);
        settle(30);
    }
    const QStringList rows = {
        QStringLiteral("EditField10"),    QStringLiteral("subtractparam0"), QStringLiteral("PopupMenu21"),
        QStringLiteral("PopupMenu31"),    QStringLiteral("EditField11"),    QStringLiteral("subtractparam1"),
        QStringLiteral("PopupMenu22"),    QStringLiteral("PopupMenu32"),    QStringLiteral("EditField12"),
        QStringLiteral("subtractparam2"), QStringLiteral("addparam0")};
    const std::string walked = stops.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(stops.mid(0, rows.size()), rows) << walked;
    const QStringList footer = {
        QStringLiteral("Canvas3-1"), QStringLiteral("Canvas1-1"),      QStringLiteral("Canvas8-1"),
        QStringLiteral("Canvas2-1"), QStringLiteral("Canvas9-1"),      QStringLiteral("Canvas10-1"),
        QStringLiteral("Canvas7-1"), QStringLiteral("Canvas531111-1"), QStringLiteral("Canvas5223-1"),
        QStringLiteral("Canvas4-1"), QStringLiteral("Canvas5-1"),      QStringLiteral("Canvas6-1")};
    const qsizetype first = stops.indexOf(footer.first());
    ASSERT_NE(first, -1) << walked;
    EXPECT_EQ(stops.mid(first, footer.size()), footer) << walked;
    EXPECT_TRUE(unframed.isEmpty()) << "no focus frame on " << unframed.join(QLatin1Char(' ')).toStdString();

    // Space on the focused add button adds a fourth row, beside which the button now stands,
    // and puts the focus in its value, as a click does; Tab goes on to the row's remove
    // button, and Return there takes the row away again.
    QWidget *add = window.FindControl(QStringLiteral("addparam"), 0);
    ASSERT_TRUE(add);
    add->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    settle(200);
    platform::Control *fourth = window.FindControl(QStringLiteral("EditField1"), 3);
    ASSERT_TRUE(fourth && fourth->isVisible()) << "Space did not press the add button";
    EXPECT_EQ(focused(), QStringLiteral("EditField13"));
    EXPECT_EQ(add->y(), window.FindControl(QStringLiteral("subtractparam"), 3)->y());
    key(Qt::Key_Tab);
    settle(30);
    EXPECT_EQ(focused(), QStringLiteral("subtractparam3"));
    key(Qt::Key_Return);
    settle(200);
    platform::Control *gone = window.FindControl(QStringLiteral("EditField1"), 3);
    EXPECT_TRUE(!gone || !gone->isVisible()) << "Return did not press the remove button";
    EXPECT_EQ(add->y(), window.FindControl(QStringLiteral("subtractparam"), 2)->y());
}

// With "Auto-manage column widths" on (its default), a chosen table's columns are as wide as
// their texts, within the window: a long name shows whole, a short number column is narrow.
TEST_F(ContentJourney, ColumnsAreFittedToTheirTextsWithinTheWindow)
{
    file = path(QStringLiteral("wide.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE places(n INTEGER, description TEXT, huge TEXT);"
                                         "INSERT INTO places VALUES (1, 'A harbour town on the northern coast', "
                                         "printf('%.400c', 'x')), (2, 'Hills', 'y');"));
    ui().openFiles.push_back(file);
    launch();
    TABLEBROWSER &window = front();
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
