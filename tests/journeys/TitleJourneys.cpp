// Each window carries its own title: a sheet opened as a window of its own says what it is,
// not the path of the file its main window shows.
#include "journeys/Journey.h"

#include "mainwindow/TABLEBROWSER.h"
#include "support/SqlFixture.h"

#include <QtWidgets/QDialog>

class TitleJourney : public Journey {};

TEST_F(TitleJourney, SheetsShowTheirOwnTitles)
{
    const QString file = path(QStringLiteral("titles.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                                         "INSERT INTO t VALUES (1, 'a'), (2, 'b');"));
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    settle(200);

    QStringList titles;
    const auto noteTitle = [&titles](QDialog *dialog) {
        titles.append(dialog->windowTitle());
        dialog->reject();
    };
    clickCell(window.Contentlistbox(), 0, 1);
    ui().dialogActions.push_back(noteTitle);
    clickControl(window, setGlobalValueButton());
    settle(300);

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    chooseStructureTable(window, QStringLiteral("t"));
    settle(300);
    ui().dialogActions.push_back(noteTitle);
    clickControl(window, addIndexButton());
    settle(300);

    EXPECT_EQ(titles, (QStringList{QStringLiteral("Set Global Value"), QStringLiteral("Create Index")}));
    EXPECT_EQ(window.windowTitle(), file);
}
