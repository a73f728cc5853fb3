// On a 1280x720 screen (the offscreen platform given one by this program) every window opens
// within the screen's available area, and a second main window steps aside from the first.
#include "journeys/Journey.h"

#include "editors/SINGLERECORDVIEW.h"
#include "grid/listboxcanvasClass.h"
#include "help/HelpWindow.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "preferences/Preferences.h"
#include "support/SqlFixture.h"
#include "support/TestScreen.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Runs before main: the test main then starts Qt on one offscreen screen of this size.
const bool kSmallScreen = TestScreen::use(kWidth, kHeight);

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

} // namespace

class SmallScreenJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        ASSERT_TRUE(kSmallScreen);
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(kWidth, kHeight));
    }

    static void expectInside(QWidget &window, const char *what)
    {
        EXPECT_TRUE(available().contains(window.frameGeometry()))
            << what << " at " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
        EXPECT_LE(window.minimumWidth(), available().width()) << what;
        EXPECT_LE(window.minimumHeight(), available().height()) << what;
    }

    QString file(const QString &name)
    {
        const QString made = path(name);
        SqlFixture::run(made, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                                             "INSERT INTO t VALUES (1, 'one');"));
        return made;
    }

    // The next modal window is checked once shown and then closed by its Cancel.
    void expectNextDialogInside(const char *what)
    {
        ui().dialogActions.push_back([what](QDialog *dialog) {
            settle(100);
            expectInside(*dialog, what);
            dialog->reject();
        });
    }

    // A window shown on its own is checked and closed by Escape, as every window but the main
    // one closes.
    template <class W> static void expectShownInside(const char *what)
    {
        W *shown = nullptr;
        ASSERT_TRUE(waitFor([&] { return (shown = shownWindow<W>()) != nullptr; }, 3000)) << what << " did not open";
        settle(100);
        expectInside(*shown, what);
        QTest::keyClick(shown, Qt::Key_Escape);
        settle(100);
    }
};

TEST_F(SmallScreenJourney, MainWindowsOpenWithinTheScreenAndCascade)
{
    launch({file(QStringLiteral("first.sqlite"))});
    TABLEBROWSER &first = front();
    expectInside(first, "the first window");
    // The footer with the record count and the add and delete buttons is on the screen.
    QWidget *add = first.FindControl(addRecordButton());
    ASSERT_TRUE(add);
    EXPECT_TRUE(available().contains(QRect(add->mapToGlobal(QPoint(0, 0)), add->size()))) << "the add button";

    secondStart({file(QStringLiteral("second.sqlite"))});
    settle(1500);
    ASSERT_EQ(mainWindows().size(), 2u);
    TABLEBROWSER &second = front();
    expectInside(second, "the second window");
    EXPECT_NE(second.pos(), first.pos()) << "the second window lies exactly over the first";

    secondStart({file(QStringLiteral("third.sqlite"))});
    settle(1500);
    ASSERT_EQ(mainWindows().size(), 3u);
    TABLEBROWSER &third = front();
    expectInside(third, "the third window");
    EXPECT_NE(third.pos(), first.pos()) << "the third window lies exactly over the first";
    EXPECT_NE(third.pos(), second.pos()) << "the third window lies exactly over the second";
}

// Dialogs, sheets and the other windows lie within the screen's free area too, also when the
// main window they open over stands small in a corner of the screen.
TEST_F(SmallScreenJourney, EveryWindowOpensWithinTheScreen)
{
    launch({file(QStringLiteral("windows.sqlite"))});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    // Where the user's drags in the window manager leave it: at its smallest, bottom right.
    window.resize(window.minimumSize());
    settle();
    const QSize frame = window.frameGeometry().size();
    window.move(available().right() + 1 - frame.width(), available().bottom() + 1 - frame.height());
    settle();
    expectInside(window, "the main window in the corner");

    menu(window, {QStringLiteral("File"), QStringLiteral("Preferences...")});
    expectShownInside<Preferences>("Preferences");

    const QString csv = path(QStringLiteral("in.csv"));
    QFile data(csv);
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("2,two\n");
    data.close();
    answerNextDialog(QString(), QStringLiteral("OK"));
    ui().openFiles.push_back(csv);
    menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
    expectShownInside<ImportWizard>("the import wizard");

    expectNextDialogInside("the export table chooser");
    menu(window, {QStringLiteral("File"), QStringLiteral("Export"), QStringLiteral("Table Contents"),
                  QStringLiteral("Comma delimited...")});
    settle(200);
    answerNextDialog(QString(), QStringLiteral("OK"));
    ui().saveFiles.push_back(path(QStringLiteral("out.csv")));
    expectNextDialogInside("the export options");
    menu(window, {QStringLiteral("File"), QStringLiteral("Export"), QStringLiteral("Table Contents"),
                  QStringLiteral("Comma delimited...")});
    settle(200);

    menu(window, {QStringLiteral("Help"), QStringLiteral("QuorSQLite Help")});
    expectShownInside<HelpWindow>("help");

    listboxcanvasClass &grid = window.Contentlistbox();
    click(&grid, QPoint(4, int(grid.rowtop(0) + grid.defaultrowheight / 2)));
    expectShownInside<SINGLERECORDVIEW>("the single-record view");

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    chooseStructureTable(window, QStringLiteral("t"));
    expectNextDialogInside("the create index window");
    clickControl(window, addIndexButton());
    settle(300);

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
    settle(200);
    for (const char *editor : {"Foreign Key", "Trigger"}) {
        ui().popupChoices.push_back(QString::fromLatin1(editor));
        expectNextDialogInside(editor);
        clickControl(window, addTriggerButton());
        settle(300);
    }
    EXPECT_TRUE(ui().dialogActions.empty()) << ui().dialogActions.size() << " windows never opened";
}
