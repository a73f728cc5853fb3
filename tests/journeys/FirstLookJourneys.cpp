// What a new user sees first in each window: its own title (a sheet opened as a window of its
// own says what it is, not the path of the file its main window shows), help on a topic.
#include "journeys/Journey.h"

#include "help/AboutQuorSQLite.h"
#include "help/HelpWindow.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextArea.h"
#include "support/SqlFixture.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

class FirstLookJourney : public Journey {};

TEST_F(FirstLookJourney, SheetsShowTheirOwnTitles)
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

TEST_F(FirstLookJourney, HelpOpensOnItsFirstTopic)
{
    const QString file = path(QStringLiteral("help.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY);"));
    launch({file});
    menu(front(), {QStringLiteral("Help"), QStringLiteral("QuorSQLite Help")});
    settle(500);
    auto *help = shownWindow<HelpWindow>();
    ASSERT_TRUE(help);
    auto &topics = help->ControlAs<platform::Listbox>(QStringLiteral("ListBox1"));
    ASSERT_GT(topics.ListCount(), 0);
    EXPECT_EQ(topics.ListIndex(), 0);
    EXPECT_FALSE(help->ControlAs<platform::TextArea>(QStringLiteral("EditField1")).Text().trimmed().isEmpty())
        << "an empty pane";
}

// A local file offers no command that only a server database can take.
TEST_F(FirstLookJourney, ALocalFileOffersNoServerDrop)
{
    const QString file = path(QStringLiteral("local.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY);"));
    launch({file});
    EXPECT_FALSE(menuEnabled(front(), {QStringLiteral("File"), QStringLiteral("Drop Database from Server")}));
}

// About names the team behind the library on one line and its developer on the next, not
// three texts run together on one line.
TEST_F(FirstLookJourney, AboutShowsTheLibrarysDeveloperOnALineOfItsOwn)
{
    const QString file = path(QStringLiteral("about.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY);"));
    launch({file});
    QRect team, developer;
    ui().dialogActions.push_back([&](QDialog *dialog) {
        settle(200);
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            const QRect shown(label->mapTo(dialog, QPoint(0, 0)), label->size());
            if (label->text() == QLatin1String("The SQLite team"))
                team = shown;
            else if (label->text() == QLatin1String("Developer:"))
                developer = shown;
        }
        dialog->reject();
    });
    menu(front(), {QStringLiteral("Help"), QStringLiteral("About QuorSQLite...")});
    settle(300);
    ASSERT_FALSE(team.isNull());
    ASSERT_FALSE(developer.isNull());
    EXPECT_GE(developer.top(), team.bottom()) << "\"Developer:\" on the team's line";
}

// Open Saved Connection with no connection saved says so and offers the Connections form, where
// one is made; declined, nothing opens.
TEST_F(FirstLookJourney, OpenSavedConnectionWithNoneSavedOffersTheConnectionsForm)
{
    const QString file = path(QStringLiteral("none.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY);"));
    launch({file});
    TABLEBROWSER &window = front();
    const QStringList path{QStringLiteral("File"), QStringLiteral("Open Saved Connection...")};
    ui().answers.push_back(platform::MsgBoxAnswer::Cancel);
    ASSERT_TRUE(menu(window, path));
    settle(200);
    ASSERT_EQ(ui().messages.size(), 1) << "the command said nothing";
    EXPECT_TRUE(ui().messages.last().contains(QStringLiteral("no saved connection")))
        << ui().messages.last().toStdString();
    EXPECT_TRUE(ui().modalTitles.isEmpty()) << "a window opened though the offer was declined";

    QString opened;
    ui().dialogActions.push_back([&opened](QDialog *dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    ui().answers.push_back(platform::MsgBoxAnswer::Ok);
    ASSERT_TRUE(menu(front(), path));
    EXPECT_TRUE(waitFor([&] { return !opened.isEmpty(); }, 5000)) << "the Connections form did not open";
    EXPECT_EQ(opened, QStringLiteral("connectionswindow"));
}
