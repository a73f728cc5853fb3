// Session journeys: manual-commit mode driven from the toolbar and the Edit menu, a window
// closed or the program quit while a change is pending, and preferences that outlive a
// restart. The file is read back from a second connection at every step that matters.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "app/App.h"
#include "app/SessionSaveRequest.h"

#include "dialogs/SaveChangesModal.h"
#include "editors/tableviewereditor1.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToolItem.h"
#include "preferences/Preferences.h"
#include "prefs/Prefsmodule.h"
#include "platform/ui/Quitting.h"
#include "platform/system/TerminationSignals.h"
#include "support/DiskSyncHold.h"
#include "support/SqlFixture.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>

#include <csignal>
#include <unistd.h>

namespace {

const QString kNames = QStringLiteral("SELECT name FROM people ORDER BY id");

class SessionJourney : public Journey {
protected:
    // The window on a small file of two people, its content page showing them.
    TABLEBROWSER &openPeople()
    {
        file = path(QStringLiteral("people.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT);"
                                             "INSERT INTO people VALUES (1, 'Ann'), (2, 'Bob');"));
        launch({file});
        TABLEBROWSER &window = front();
        EXPECT_TRUE(chooseTable(window, QStringLiteral("people")));
        return window;
    }

    static QWidget *toolButton(TABLEBROWSER &window, platform::ToolItem *item)
    {
        for (QToolBar *bar : window.findChildren<QToolBar *>())
            if (QWidget *found = bar->widgetForAction(item->action()))
                return found;
        return nullptr;
    }

    static void clickTool(TABLEBROWSER &window, platform::ToolItem *item)
    {
        QWidget *button = toolButton(window, item);
        ASSERT_TRUE(button);
        click(button);
        settle(200);
    }

    // The transaction buttons of the toolbar that can be pressed, as a user finds them.
    static QString pressable(TABLEBROWSER &window)
    {
        Toolbar1 &bar = window.Toolbar11();
        QStringList names;
        for (platform::ToolItem *item : {bar.AutoCommitButton, bar.BeginButton, bar.RollBackButton, bar.CommitButton})
            if (QWidget *button = toolButton(window, item); button && button->isEnabled())
                names << item->Caption();
        return names.join(QLatin1Char(' '));
    }

    // Types `text` over the name of the row and ends the edit by a click on the other row.
    void rename(TABLEBROWSER &window, int64_t row, const QString &text)
    {
        listboxcanvasClass &grid = window.Contentlistbox();
        const int64_t name = gridColumn(grid, QStringLiteral("name"));
        doubleClickCell(grid, row, name);
        settle();
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        clickCell(grid, 1 - row, name);
        settle(200);
    }

    static QString shownName(TABLEBROWSER &window, int64_t row)
    {
        listboxcanvasClass &grid = window.Contentlistbox();
        return grid.cell(row, gridColumn(grid, QStringLiteral("name")));
    }

    // The window switched to manual commit with the AutoCommit button, then Ann renamed to `to`:
    // the edit opens the transaction by itself.
    void pendingRename(TABLEBROWSER &window, const QString &to)
    {
        clickTool(window, window.Toolbar11().AutoCommitButton);
        ASSERT_EQ(pressable(window), QStringLiteral("AutoCommit BEGIN"));
        rename(window, 0, to);
        ASSERT_EQ(pressable(window), QStringLiteral("ROLLBACK COMMIT"));
        ASSERT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
    }

    QString file;
};

// BEGIN, an edit, ROLLBACK: nothing reaches the file and the grid shows the old name again;
// BEGIN, an edit, COMMIT: the file holds it. The toolbar offers only what can be done next.
TEST_F(SessionJourney, ManualCommitRollsBackAndCommitsFromTheToolbarAndTheMenu)
{
    TABLEBROWSER &window = openPeople();
    Toolbar1 &bar = window.Toolbar11();
    EXPECT_EQ(pressable(window), QStringLiteral("AutoCommit"));
    clickTool(window, bar.AutoCommitButton);
    EXPECT_EQ(pressable(window), QStringLiteral("AutoCommit BEGIN"));

    clickTool(window, bar.BeginButton);
    EXPECT_EQ(pressable(window), QStringLiteral("ROLLBACK COMMIT"));
    rename(window, 0, QStringLiteral("Cy"));
    EXPECT_EQ(shownName(window, 0), QStringLiteral("Cy"));
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
    clickTool(window, bar.RollBackButton);
    EXPECT_EQ(pressable(window), QStringLiteral("AutoCommit BEGIN"));
    EXPECT_TRUE(waitFor([&] { return shownName(window, 0) == QStringLiteral("Ann"); }))
        << "the grid shows " << shownName(window, 0).toStdString();
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));

    clickTool(window, bar.BeginButton);
    rename(window, 1, QStringLiteral("Di"));
    clickTool(window, bar.CommitButton);
    EXPECT_EQ(pressable(window), QStringLiteral("AutoCommit BEGIN"));
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Ann"), QStringLiteral("Di")}));

    // Without BEGIN the first edit opens the transaction; the Edit menu ends it either way.
    rename(window, 0, QStringLiteral("Eve"));
    EXPECT_EQ(pressable(window), QStringLiteral("ROLLBACK COMMIT"));
    ASSERT_TRUE(menu(window, {QStringLiteral("Edit"), QStringLiteral("Rollback Transaction")}));
    settle(200);
    EXPECT_EQ(pressable(window), QStringLiteral("AutoCommit BEGIN"));
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Ann"), QStringLiteral("Di")}));
    rename(window, 0, QStringLiteral("Fay"));
    ASSERT_TRUE(menu(window, {QStringLiteral("Edit"), QStringLiteral("Commit Transaction")}));
    settle(200);
    EXPECT_EQ(pressable(window), QStringLiteral("AutoCommit BEGIN"));
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Fay"), QStringLiteral("Di")}));
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_FILE_SOUND(file);
}

// Closing a window with an open transaction asks first: Cancel keeps the window and the
// change pending, Don't Save closes it with the file untouched, Save closes it with the change.
TEST_F(SessionJourney, ClosingAWindowWithAPendingChangeAsksToSaveIt)
{
    TABLEBROWSER &first = openPeople();
    pendingRename(first, QStringLiteral("Cy"));
    answerNextDialog(QString(), QStringLiteral("Cancel"));
    ASSERT_TRUE(menu(first, {QStringLiteral("File"), QStringLiteral("Close Window")}));
    settle(200);
    ASSERT_EQ(dialogTexts.size(), 1);
    EXPECT_TRUE(dialogTexts[0].contains(QStringLiteral("Do you want to save changes to this database before closing?")))
        << dialogTexts[0].toStdString();
    ASSERT_EQ(mainWindows().size(), 1u);
    EXPECT_EQ(pressable(first), QStringLiteral("ROLLBACK COMMIT"));
    EXPECT_EQ(shownName(first, 0), QStringLiteral("Cy"));
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));

    answerNextDialog(QString(), QStringLiteral("Don't Save"));
    ASSERT_TRUE(menu(first, {QStringLiteral("File"), QStringLiteral("Close Window")}));
    settle(200);
    EXPECT_TRUE(mainWindows().empty());
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));

    secondStart({file});
    TABLEBROWSER &second = front();
    ASSERT_TRUE(chooseTable(second, QStringLiteral("people")));
    pendingRename(second, QStringLiteral("Di"));
    answerNextDialog(QString(), QStringLiteral("Save"));
    ASSERT_TRUE(menu(second, {QStringLiteral("File"), QStringLiteral("Close Window")}));
    settle(200);
    EXPECT_TRUE(mainWindows().empty());
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Di"), QStringLiteral("Bob")}));
    EXPECT_EQ(dialogTexts.size(), 3);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_FILE_SOUND(file);
}

// Quitting, by Ctrl+Q or from the File menu, asks the same question: Cancel goes on with the
// window and its change, Save writes the change as the program ends.
TEST_F(SessionJourney, QuittingWithAPendingChangeAsksToSaveIt)
{
    TABLEBROWSER &window = openPeople();
    pendingRename(window, QStringLiteral("Cy"));
    answerNextDialog(QString(), QStringLiteral("Cancel"));
    key(Qt::Key_Q, Qt::ControlModifier);
    settle(200);
    settle(200);
    ASSERT_EQ(dialogTexts.size(), 1);
    ASSERT_EQ(mainWindows().size(), 1u);
    EXPECT_EQ(pressable(window), QStringLiteral("ROLLBACK COMMIT"));
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));

    // Offscreen the window is not active again after the question, so its shortcuts are dead:
    // the second quit comes from the File menu.
    answerNextDialog(QString(), QStringLiteral("Save"));
    ASSERT_TRUE(menu(window, {QStringLiteral("File"), QStringLiteral("Quit")}));
    settle(200);
    settle(200);
    EXPECT_EQ(dialogTexts.size(), 2);
    EXPECT_TRUE(mainWindows().empty());
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Cy"), QStringLiteral("Bob")}));
    EXPECT_FILE_SOUND(file);
}

class PreferencesJourney : public SessionJourney {
protected:
    Preferences &openPreferences(TABLEBROWSER &window)
    {
        menu(window, {QStringLiteral("File"), QStringLiteral("Preferences...")});
        settle(300);
        Preferences *prefs = shownWindow<Preferences>();
        EXPECT_TRUE(prefs);
        return *prefs;
    }

    static void showTab(Preferences &prefs, const QString &caption)
    {
        QTabBar *tabs = prefs.findChild<QTabBar *>();
        ASSERT_TRUE(tabs);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove(QLatin1Char('&')) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        settle(100);
    }

    // What the three settings show in the window: autocommit popup, row limit, editor box.
    static QStringList shownSettings(Preferences &prefs)
    {
        showTab(prefs, QStringLiteral("General"));
        const QString autocommit = prefs.ControlAs<platform::PopupMenu>(autocommitPopup()).Text();
        showTab(prefs, QStringLiteral("Content Tab"));
        const QString limit = prefs.ControlAs<platform::TextField>(queryLimitField()).Text();
        const bool separate = prefs.ControlAs<platform::CheckBox>(separateEditorBox()).Value();
        return {autocommit, limit, separate ? QStringLiteral("separate editor") : QStringLiteral("in place")};
    }
};

// A popup, a text and a check box changed in the Preferences window are shown the same after a
// restart, and the new run works by them: manual commit, the row limit, the text editor.
TEST_F(PreferencesJourney, SettingsChangedInTheWindowAreKeptAndTakeEffectAfterARestart)
{
    TABLEBROWSER &window = openPeople();
    Preferences &prefs = openPreferences(window);
    ASSERT_EQ(shownSettings(prefs),
              QStringList({QStringLiteral("ON"), QStringLiteral("500"), QStringLiteral("in place")}));
    showTab(prefs, QStringLiteral("General"));
    ASSERT_TRUE(choosePopupRow(prefs.ControlAs<platform::PopupMenu>(autocommitPopup()), QStringLiteral("OFF")));
    showTab(prefs, QStringLiteral("Content Tab"));
    clickControl(prefs, queryLimitField());
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("7"));
    clickControl(prefs, separateEditorBox());
    prefs.close();
    settle(100);

    quitAndRestart({file});
    TABLEBROWSER &again = front();
    EXPECT_EQ(shownSettings(openPreferences(again)),
              QStringList({QStringLiteral("OFF"), QStringLiteral("7"), QStringLiteral("separate editor")}));
    shownWindow<Preferences>()->close();
    settle(100);

    EXPECT_EQ(pressable(again), QStringLiteral("AutoCommit BEGIN"));
    ASSERT_TRUE(chooseTable(again, QStringLiteral("people")));
    EXPECT_TRUE(visibleTexts(&again).contains(QStringLiteral("Last 7")));
    listboxcanvasClass &grid = again.Contentlistbox();
    doubleClickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(300);
    tableviewereditor1 *editor = tableviewereditor1::Current();
    ASSERT_TRUE(editor && editor->isVisible()) << "a double click on a text opens no separate editor";
    EXPECT_EQ(editor->EditField1().Text(), QStringLiteral("Ann"));
    pressButton(editor, QStringLiteral("Cancel"));
    settle(100);
}

// A default value typed for the new tables' column and the window closed by Escape: the
// preferences file holds it at once, before any quit (a crash then loses nothing).
TEST_F(PreferencesJourney, AValueTypedInTheWindowIsWrittenWhenTheWindowCloses)
{
    TABLEBROWSER &window = openPeople();
    Preferences &prefs = openPreferences(window);
    showTab(prefs, QStringLiteral("Structure Tab"));
    clickControl(prefs, QStringLiteral("EditField6"));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("'unnamed'"));
    ASSERT_EQ(prefs.ControlAs<platform::TextField>(QStringLiteral("EditField6")).Text(), QStringLiteral("'unnamed'"));
    key(Qt::Key_Escape);
    settle(200);
    EXPECT_FALSE(shownWindow<Preferences>()) << "Escape closes the window";
    Prefsmodule::finishsavingpreferences(); // the close's save is on the disk
    QFile saved(Prefsmodule::prefsfile().NativePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QString line;
    for (const QByteArray &text : saved.readAll().split('\n'))
        if (text.startsWith("New Table Default Row: "))
            line = QString::fromUtf8(text);
    EXPECT_TRUE(line.contains(QStringLiteral("'unnamed'"))) << line.toStdString();
}

} // namespace

namespace {

// The ways a user or the desktop ends the program, each given from the program's event loop.
class QuitJourney : public SessionJourney, public ::testing::WithParamInterface<const char *> {
protected:
    void quit(TABLEBROWSER &window)
    {
        const std::string way = GetParam();
        if (way == "FileQuit")
            menu(window, {QStringLiteral("File"), QStringLiteral("Quit")});
        else if (way == "CtrlQ")
            key(Qt::Key_Q, Qt::ControlModifier);
        else if (way == "LastWindowClosed")
            menu(window, {QStringLiteral("File"), QStringLiteral("Close Window")});
        else
            ::kill(::getpid(), SIGTERM);
    }
};

} // namespace

// However the program ends, it writes the preferences and ends only once they are on the disk,
// also when the disk takes its time over each file: the statement run just before the quit is
// in the history the next start reads.
TEST_P(QuitJourney, TheLastStatementRunIsInTheSavedHistory)
{
    // main() turns the end of the session into the quit.
    platform::TerminationSignals termination(
        [] { platform::Quitting::Request(platform::Quitting::Reason::SessionEnd); });
    TABLEBROWSER &window = openPeople();
    ASSERT_TRUE(menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")}));
    settle();
    click(&window.EditField2());
    type(QStringLiteral("SELECT name FROM people WHERE id = 2"));
    clickControl(window, runQueryButton());
    ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
    DiskSyncHold slowDisk(std::chrono::milliseconds(300));
    Prefsmodule::querylimit = 321; // set without a save of its own: only the quit's save has it
    QTimer::singleShot(0, [&] { quit(window); });
    QTimer runsOn; // ends the loop if the program never quits
    runsOn.setSingleShot(true);
    QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    runsOn.start(20000);
    ASSERT_EQ(QApplication::exec(), 0) << "the program did not quit";
    EXPECT_TRUE(mainWindows().empty());
    QFile saved(Prefsmodule::prefsfile().NativePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    EXPECT_TRUE(lines.contains("Last 20 Query: SELECT name FROM people WHERE id = 2"));
    EXPECT_TRUE(lines.contains("Query limit: 321"));
    EXPECT_EQ(ui().messages, QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryWay, QuitJourney,
                         ::testing::Values("FileQuit", "CtrlQ", "LastWindowClosed", "EndOfSession"),
                         [](const auto &info) { return std::string(info.param); });

namespace {

// The end of the session with a change pending, in each state the program may be in: nobody is
// there to commit, so the change is rolled back cleanly and said on the standard error.
class SessionEndJourney : public SessionJourney, public ::testing::WithParamInterface<const char *> {};

} // namespace

// SIGTERM ends the program at once, with no journal left for the next open to roll back and the
// file as it was before the change; while the Quit command's "save changes?" question waits too.
TEST_P(SessionEndJourney, APendingChangeIsRolledBackAndTheProgramEnds)
{
    platform::TerminationSignals termination(
        [] { platform::Quitting::Request(platform::Quitting::Reason::SessionEnd); });
    TABLEBROWSER &window = openPeople();
    pendingRename(window, QStringLiteral("Cy"));
    const std::string state = GetParam();
    bool questionShown = false;
    if (state == "QuestionOpen") {
        // The question stays unanswered: the signal comes while it waits.
        ui().dialogActions.push_back([&](QDialog *dialog) {
            questionShown = dynamic_cast<SaveChangesModal *>(dialog) != nullptr;
            ::kill(::getpid(), SIGTERM);
        });
        QTimer::singleShot(0, [&] { menu(window, {QStringLiteral("File"), QStringLiteral("Quit")}); });
    } else {
        QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    }
    QTimer runsOn; // ends the loop if the program never quits (the fault: it runs on for good)
    runsOn.setSingleShot(true);
    QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    runsOn.start(10000);
    testing::internal::CaptureStderr();
    const int ended = QApplication::exec();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ended, 0) << "the program did not end";
    EXPECT_EQ(questionShown, state == "QuestionOpen");
    EXPECT_TRUE(mainWindows().empty());
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal"))) << "a hot journal was left";
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_NE(said.find("people.sqlite: its changes were rolled back"), std::string::npos) << said;
    EXPECT_FILE_SOUND(file);
}

INSTANTIATE_TEST_SUITE_P(EveryState, SessionEndJourney, ::testing::Values("EditPending", "QuestionOpen"),
                         [](const auto &info) { return std::string(info.param); });

namespace {

// A session manager's request to save, as the program's answer sees it: whether it lets the
// program ask, and how often it was asked not to end the session.
class SaveRequest : public SessionSaveRequest {
public:
    explicit SaveRequest(bool interaction) : interaction_(interaction) {}
    bool allowsInteraction() override { return interaction_; }
    void cancel() override { ++cancels; }
    int cancels = 0;

private:
    bool interaction_;
};

struct SaveRequestCase {
    const char *name;
    bool interaction;      // the session manager lets the program ask
    const char *answer;    // the button pressed in the question; nullptr when none is asked
    bool cancelled;        // the session is asked not to end
    const char *firstName; // what the file holds for Ann afterwards
    const char *pressable; // the transaction buttons afterwards: the change pending or ended
};

class SessionSaveJourney : public SessionJourney, public ::testing::WithParamInterface<SaveRequestCase> {};

} // namespace

// With a change pending, a session manager's request to save gets the answer Quit gives: where
// it lets the program ask, the question of Quit; Cancel there keeps the change pending and asks
// the session not to end, Save writes the change, Don't Save leaves the file as it was. Where it
// does not, nothing is asked and the change stays pending (the session's end rolls it back). The
// program runs on in every case.
TEST_P(SessionSaveJourney, ARequestToSaveWithAChangePendingAsksAsQuitDoes)
{
    const SaveRequestCase &c = GetParam();
    TABLEBROWSER &window = openPeople();
    pendingRename(window, QStringLiteral("Cy"));
    if (c.answer)
        answerNextDialog(QString(), QString::fromLatin1(c.answer));
    SaveRequest request(c.interaction);
    app->CommitDataRequested(request);
    settle(200);
    EXPECT_EQ(request.cancels, c.cancelled ? 1 : 0);
    ASSERT_EQ(dialogTexts.size(), c.answer ? 1 : 0);
    if (c.answer) {
        EXPECT_TRUE(
            dialogTexts[0].contains(QStringLiteral("Do you want to save changes to this database before closing?")))
            << dialogTexts[0].toStdString();
    }
    EXPECT_TRUE(window.isVisible()) << "the window closed";
    EXPECT_EQ(pressable(window), QLatin1String(c.pressable));
    EXPECT_EQ(FileCheck::rows(file, kNames), QStringList({QLatin1String(c.firstName), QStringLiteral("Bob")}));
    EXPECT_EQ(ui().messages, QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, SessionSaveJourney,
    ::testing::Values(SaveRequestCase{"Cancel", true, "Cancel", true, "Ann", "ROLLBACK COMMIT"},
                      SaveRequestCase{"Save", true, "Save", false, "Cy", "AutoCommit BEGIN"},
                      SaveRequestCase{"DontSave", true, "Don't Save", false, "Ann", "AutoCommit BEGIN"},
                      SaveRequestCase{"NoInteraction", false, nullptr, false, "Ann", "ROLLBACK COMMIT"}),
    [](const auto &info) { return std::string(info.param.name); });
