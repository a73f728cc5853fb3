// The Views page on a file another application made, open in two windows: a view that calls a
// function this program lacks is told in plain words, as the SQL page tells it; a view made or
// dropped in one window shows in or leaves the other window's chooser at once, without a reload.
#include "journeys/Journey.h"

#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

namespace {

// An e-book manager's file: its view calls a function of that manager.
const char kLibrary[] = "CREATE TABLE books(id INTEGER PRIMARY KEY, title TEXT);"
                        "INSERT INTO books(title) VALUES ('The Trial'), ('Amerika');"
                        "CREATE VIEW meta AS SELECT id, title_sort(title) AS sort FROM books;";

class ViewChooserJourney : public Journey {
protected:
    static QStringList chooserRows(TABLEBROWSER &window)
    {
        const auto &chooser = window.ControlAs<platform::PopupMenu>(viewChooser());
        QStringList rows;
        for (int row = 0; row < chooser.ListCount(); ++row)
            rows << chooser.List(row);
        return rows;
    }
};

TEST_F(ViewChooserJourney, AMissingFunctionIsToldPlainlyAndViewsFollowInEveryWindowOnTheFile)
{
    const QString file = path(QStringLiteral("library.db"));
    TABLEBROWSER &first = openMadeBySqlite3(file, QByteArray(kLibrary));
    ui().openFiles.push_back(file);
    menu(first, {QStringLiteral("File"), QStringLiteral("Open Database...")});
    ASSERT_TRUE(waitFor([] { return mainWindows().size() == 2; }, 5000));
    const std::vector<TABLEBROWSER *> windows = mainWindows();
    TABLEBROWSER &second = *(windows.front() == &first ? windows.back() : windows.front());
    for (TABLEBROWSER *window : {&first, &second}) {
        menu(*window, {QStringLiteral("Tab"), QStringLiteral("Views")});
        settle();
    }
    ASSERT_TRUE(waitFor([&] { return chooserRows(second).contains(QStringLiteral("meta")); }))
        << chooserRows(second).join(u',').toStdString();

    ASSERT_TRUE(choosePopupRow(first.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("meta")));
    auto &error = first.ControlAs<platform::Label>(QStringLiteral("StaticText25"));
    ASSERT_TRUE(waitFor([&] { return error.Text().contains(QStringLiteral("title_sort")); }));
    EXPECT_EQ(error.Text(), QStringLiteral("Last Error Message: no such function: title_sort \u2014 the view calls "
                                           "title_sort, a function of the program that made the file, which this "
                                           "program does not have."));

    startQuery(first, QStringLiteral("CREATE VIEW fresh AS SELECT id FROM books"));
    EXPECT_TRUE(waitFor([&] { return chooserRows(second).contains(QStringLiteral("fresh")); }))
        << chooserRows(second).join(u',').toStdString();
    startQuery(first, QStringLiteral("DROP VIEW fresh"));
    EXPECT_TRUE(waitFor([&] { return !chooserRows(second).contains(QStringLiteral("fresh")); }))
        << chooserRows(second).join(u',').toStdString();
    EXPECT_TRUE(chooserRows(second).contains(QStringLiteral("meta")));
}

// Edit > Copy is on where it copies: in the view's SQL with text chosen there, not on the
// result list, which copies nothing.
TEST_F(ViewChooserJourney, CopyIsOffWhereItCopiesNothing)
{
    const QString file = path(QStringLiteral("shelf.db"));
    TABLEBROWSER &window = openMadeBySqlite3(file, "CREATE TABLE books(id INTEGER PRIMARY KEY, title TEXT);"
                                                   "INSERT INTO books(title) VALUES ('The Trial'), ('Amerika');"
                                                   "CREATE VIEW titles AS SELECT title FROM books;");
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("titles")));
    auto &rows = window.ControlAs<ResultListbox>(viewResultRows());
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 2; }));
    const QStringList copy{QStringLiteral("Edit"), QStringLiteral("Copy")};

    clickListRow(rows, 0);
    EXPECT_FALSE(menuEnabled(window, copy)) << "Copy is on over the result list";

    QTextEdit *sql = window.EditField5().textEdit();
    click(sql);
    EXPECT_FALSE(menuEnabled(window, copy)) << "Copy is on with no text chosen";
    key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(menuEnabled(window, copy)) << "Copy is off with the view's text chosen";
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(menu(window, copy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), sql->toPlainText());
    EXPECT_FALSE(sql->toPlainText().isEmpty());
}

} // namespace
