// Values on the SQL Query and Views pages as SQLite holds them: every value keeps its own type
// in the result list, the views' list and the Custom Query Result export, whatever the
// column's declared type or first value; a number column still sorts its numbers as numbers.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/PopupMenu.h"
#include "platform/TextArea.h"
#include "support/SqlFixture.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

namespace {

// A NUMERIC column that holds an integer, a text, a real and a NULL, as files written by
// loose applications do; a view over it.
const QString kMixedSales = QStringLiteral("CREATE TABLE sales(id INTEGER PRIMARY KEY, total NUMERIC);"
                                           "INSERT INTO sales VALUES (1, 25), (2, 'unknown'), (3, 7.5), (4, NULL);"
                                           "CREATE VIEW totals AS SELECT id, total FROM sales;");

class QueryValueJourney : public Journey {
protected:
    TABLEBROWSER &openSales()
    {
        file = path(QStringLiteral("sales.sqlite"));
        SqlFixture::run(file, kMixedSales);
        launch({file});
        return front();
    }

    void runQuery(TABLEBROWSER &window, const QString &sql)
    {
        startQuery(window, sql);
        settle(100);
        ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
        settle(100);
    }

    // The rows of a list, cells joined by "|", a NULL as "<NULL>".
    template <class List> static QStringList shownRows(const List &list)
    {
        QStringList rows;
        for (int r = 0; r < list.ListCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list.ColumnCount(); ++c)
                cells << (list.CellIsNull(r, c) ? QStringLiteral("<NULL>") : list.Cell(r, c));
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    QByteArray exportQueryResult(TABLEBROWSER &window, const QString &name)
    {
        const QString target = path(name);
        ui().saveFiles.push_back(target);
        answerNextDialog(QString(), QStringLiteral("Okay"));
        ui().dialogActions.push_back([](QDialog *) {});
        menu(window, {QStringLiteral("File"), QStringLiteral("Export"), QStringLiteral("Custom Query Result"),
                      QStringLiteral("Comma delimited...")});
        waitFor([&] { return QFile::exists(target) && !modalDialog(); }, 10000);
        settle(300);
        QFile written(target);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("<no file>");
    }

    QString file;
};

// A text among numbers shows and exports as the text it is, on the SQL Query page; sorting the
// column by its heading still puts 7.5 before 25.
TEST_F(QueryValueJourney, AMixedColumnShowsAndExportsEachValueAsItIs)
{
    TABLEBROWSER &window = openSales();
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    const struct {
        const char *sql;
        QStringList rows;
    } cases[] = {
        {"SELECT id, total FROM sales ORDER BY id", {"1|25", "2|unknown", "3|7.5", "4|<NULL>"}},
        {"SELECT 1 UNION ALL SELECT 'abc'", {"1", "abc"}},
        {"SELECT CASE WHEN id < 3 THEN id * 10 ELSE 'small' END FROM sales ORDER BY id",
         {"10", "20", "small", "small"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        runQuery(window, QString::fromLatin1(c.sql));
        EXPECT_EQ(shownRows(list), c.rows);
    }

    runQuery(window, QStringLiteral("SELECT id, total FROM sales ORDER BY id"));
    EXPECT_EQ(exportQueryResult(window, QStringLiteral("sales.csv")),
              QByteArray("\"id\",\"total\"\n1,25\n2,unknown\n3,7.5\n4,\n"));

    QHeaderView *heading = list.view()->horizontalHeader();
    const QPoint middle(heading->sectionViewportPosition(1) + heading->sectionSize(1) / 2, heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, middle);
    ASSERT_TRUE(waitFor([&] { return !list.Sorting() && heading->isSortIndicatorShown(); }));
    settle(50);
    const QStringList sorted = shownRows(list);
    ASSERT_EQ(sorted.size(), 4);
    EXPECT_LT(sorted.indexOf(QStringLiteral("3|7.5")), sorted.indexOf(QStringLiteral("1|25")))
        << sorted.join(QLatin1Char(' ')).toStdString();
    EXPECT_FILE_SOUND(file);
}

// The Views page shows the view's text among its numbers as the text.
TEST_F(QueryValueJourney, AViewOverAMixedColumnShowsEachValueAsItIs)
{
    TABLEBROWSER &window = openSales();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    auto &rows = window.ControlAs<ViewEditorListbox>(viewResultRows());
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("totals")));
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 4; }));
    EXPECT_EQ(shownRows(rows), (QStringList{"1|25", "2|unknown", "3|7.5", "4|<NULL>"}));
}

} // namespace
