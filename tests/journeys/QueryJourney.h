#pragma once
// The SQL Query page journeys' window: a shop file opened on the SQL Query page, batches typed
// into the editor and run, favourites saved and loaded, and the presses the journeys share.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "editors/tableviewereditor1.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/ToolItem.h"
#include "query/EditFavorites.h"
#include "support/EventLoopGaps.h"
#include "support/ProcessMemory.h"
#include "support/SqlFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

// Measuring the cells of a 300,000-row result on the window's thread stopped it for 9.3 s (on a
// machine at load 40); measured on their own thread there, the longest gap was 20-50 ms (the
// goals are the query_page bench's).
inline constexpr double kMeasuringGapMs = 3000;

class QueryJourney : public Journey {
protected:
    TABLEBROWSER &openShop(const QString &moreSql = QString())
    {
        file = path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(
            file, QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, item TEXT, note TEXT);"
                                 "INSERT INTO orders VALUES (1, 'pen', NULL), (2, 'ink', 'nul'), (3, 'cap', 'x');") +
                      moreSql);
        ui().openFiles.push_back(file);
        launch();
        TABLEBROWSER &window = front();
        menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
        settle();
        return window;
    }

    // Types the lines into the emptied editor, Return between them, and presses Run Query;
    // waits until the button answers again.
    void runBatch(TABLEBROWSER &window, const QStringList &lines)
    {
        platform::TextArea &editor = window.EditField2();
        click(&editor);
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                key(Qt::Key_Return);
            type(lines[i]);
        }
        clickControl(window, runQueryButton());
        settle(100);
        ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
        settle(100);
    }

    static QString outcome(TABLEBROWSER &window) { return window.ControlAs<platform::Label>(queryErrorLine()).Text(); }

    // Types `query` into the emptied editor and saves it as a favourite named `name`.
    void saveFavourite(TABLEBROWSER &window, const QString &name, const QString &query)
    {
        click(&window.EditField2());
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        type(query);
        answerNextDialog(name, QStringLiteral("OK"));
        ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                                   QStringLiteral("Save query to favorites..."), true));
        settle(200);
        front();
    }

    // The query the favourites popup loads for `name` into the emptied editor.
    QString favouriteQuery(TABLEBROWSER &window, const QString &name)
    {
        click(&window.EditField2());
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        if (!choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()), name, true))
            return QStringLiteral("<no favourite %1>").arg(name);
        settle(200);
        return window.EditField2().Text();
    }

    // A press on row `from` of the list, the mouse moved with the button held and let go on `to`.
    static void pressAndReleaseOn(platform::Listbox &list, int from, int to)
    {
        QTreeWidget *tree = list.tree();
        const auto at = [tree](int row) {
            return QPoint(20, tree->visualItemRect(tree->topLevelItem(row)).center().y());
        };
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at(from));
        QMouseEvent move(QEvent::MouseMove, at(to), tree->viewport()->mapToGlobal(at(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at(to));
        settle(50);
    }

    static QStringList headings(ResultListbox &list)
    {
        QStringList texts;
        for (int c = 0; c < list.ColumnCount(); ++c)
            texts << list.Heading(c);
        return texts;
    }

    static void clickToolItem(platform::ToolItem *item) { Journey::clickToolItem(front(), item); }

    QString file;
};
