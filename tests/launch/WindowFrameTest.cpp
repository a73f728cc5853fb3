// The built program on a real X desktop: a 1280x720 Xvfb screen with the openbox window manager,
// which puts a title bar and borders around each window. Offscreen no window has a frame; here
// the frame is read as the window manager announces it (_NET_FRAME_EXTENTS), and every window,
// frame and all, lies on the screen: the main windows, a new one cascaded from them, and the
// windows opened from the lowest of them; at a desktop font of 14 points too, where the windows
// grow with the font; and at 14 and 18 points the texts of the windows a user reads most are
// whole, as the program's input device reports what each control shows and needs.
#include "launch/WindowFrameFixture.h"
#include "support/Screenshot.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QScopeGuard>

#include <utility>

// The main window opens with its title bar on the screen; each new one steps down and right of
// the one before, within the screen; and the windows opened from one of them lie within the
// screen whole, frame and all.
TEST_F(WindowFrame, EveryWindowsFrameLiesWithinTheScreen)
{
    ASSERT_TRUE(program->start(temp.root(), {database(QStringLiteral("first.sqlite"))}));
    const DrivenProgram::Shown first = newWindow(kMainWindow);
    ASSERT_FALSE(first.id.isEmpty());
    QRect before = frameWithin(first, "the first main window");
    DrivenProgram::Shown newest = first;
    QStringList mains{first.id};
    // Two files handed over by later starts, each opening a window of its own, and a new window.
    const auto stepsAside = [&](const DrivenProgram::Shown &next, const char *what) {
        ASSERT_FALSE(next.id.isEmpty()) << what;
        QRect frame = frameWithin(next, what);
        // Framed late, the window is placed again when its frame arrives.
        QTest::qWaitFor(
            [&] {
                frame = desktop.frameOf(next.native).value_or(frame);
                return frame.x() > before.x() && frame.y() > before.y();
            },
            10000);
        EXPECT_GT(frame.x(), before.x()) << what << " is not right of the one before: "
                                         << placements(next, what, &newest, "the one before");
        EXPECT_GT(frame.y(), before.y()) << what << " is not below the one before: "
                                         << placements(next, what, &newest, "the one before");
        before = frame;
        newest = next;
        mains << next.id;
    };
    for (const char *name : {"second.sqlite", "windows.sqlite"}) {
        const auto handing = program->startAgain(temp.root(), {database(QString::fromLatin1(name))});
        ASSERT_TRUE(handing->waitForFinished(15000));
        stepsAside(newWindow(kMainWindow, mains), name);
    }
    const QString withTable = mains.back();
    ASSERT_TRUE(act(QStringLiteral("activate ") + withTable));
    ASSERT_TRUE(act(QStringLiteral("key Ctrl+N")));
    stepsAside(newWindow(kMainWindow, mains), "a new window");
    // An empty window asks for a file to open at once.
    const DrivenProgram::Shown asking = newWindow(QStringLiteral("QFileDialog"));
    ASSERT_FALSE(asking.id.isEmpty());
    frameWithin(asking, "the open dialog");
    // Escape goes to the active window: sent before the dialog has the keys, it would leave the
    // dialog over the windows that follow.
    ASSERT_TRUE(program->waitForOrTell(
        [&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == asking.id;
        },
        "the open dialog made active"));
    ASSERT_TRUE(act(QStringLiteral("key Escape")));
    ASSERT_TRUE(program->waitForOrTell(
        [&](const DrivenProgram::Windows &shown) { return !DrivenProgram::withId(shown, asking.id); },
        "the open dialog closed"));

    expectOpensWithin(withTable, {QStringLiteral("click File"), QStringLiteral("click Preferences...")},
                      QStringLiteral("Preferences"), "Preferences");
    // Sort Records before a table is chosen: a message box tells so.
    expectOpensWithin(withTable, {QStringLiteral("click Canvas2")}, QStringLiteral("QMessageBox"), "a message box");
    expectOpensWithin(withTable, {QStringLiteral("click Help"), QStringLiteral("click QuorSQLite Help")},
                      QStringLiteral("HelpWindow"), "Help");
    expectOpensWithin(withTable, {QStringLiteral("click Feedback"), QStringLiteral("click File Bug Report...")},
                      QStringLiteral("bugreport"), "the bug report");
}

// A desktop font of 14 points: the main window grows with it and still lies within the screen,
// frame and all, and so do Preferences and Help, the tallest of the windows opened from it.
TEST_F(WindowFrame, AtA14PointFontEveryWindowsFrameLiesWithinTheScreen)
{
    qputenv("QS_DESKTOP_FONT_POINTS", "14");
    const auto restore = qScopeGuard([] { qunsetenv("QS_DESKTOP_FONT_POINTS"); });
    ASSERT_TRUE(program->start(temp.root(), {database(QStringLiteral("f14.sqlite"))}));
    const DrivenProgram::Shown main = newWindow(kMainWindow);
    ASSERT_FALSE(main.id.isEmpty());
    const QRect frame = frameWithin(main, "the main window at 14 points");
    EXPECT_GT(frame.width(), 1100) << "the main window did not grow with its font";
    expectOpensWithin(main.id, {QStringLiteral("click File"), QStringLiteral("click Preferences...")},
                      QStringLiteral("Preferences"), "Preferences at 14 points");
    expectOpensWithin(main.id, {QStringLiteral("click Help"), QStringLiteral("click QuorSQLite Help")},
                      QStringLiteral("HelpWindow"), "Help at 14 points");
}

// The tour of the windows a user opens, at a 14-point desktop font with a second main window
// open: each opens on the window whose command opened it (the newer, cascaded one), sheets and
// questions hanging from its title bar, other windows centred on it, frame and all within the
// screen, placed again when the window manager's frame arrives; the Connections form on the
// server window its command opens, the export's progress sheet on the window whose export runs.
TEST_F(WindowFrame, AtA14PointFontWithTwoWindowsEveryWindowOpensOnItsOwn)
{
    qputenv("QS_DESKTOP_FONT_POINTS", "14");
    const auto restore = qScopeGuard([] { qunsetenv("QS_DESKTOP_FONT_POINTS"); });
    ASSERT_TRUE(program->start(temp.root(), {database(QStringLiteral("tour1.sqlite"))}));
    const DrivenProgram::Shown first = newWindow(kMainWindow);
    ASSERT_FALSE(first.id.isEmpty());
    frameWithin(first, "the first main window");
    const QString file = database(QStringLiteral("tour2.sqlite"));
    // Enough rows that the export's progress sheet stays open while its frame is read.
    SqlFixture::run(file, QStringLiteral("CREATE VIEW v AS SELECT name FROM t;"
                                         "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < 1000000) INSERT INTO t SELECT i, 'row ' || i FROM n;"));
    const auto handing = program->startAgain(temp.root(), {file});
    ASSERT_TRUE(handing->waitForFinished(15000));
    const DrivenProgram::Shown owner = newWindow(kMainWindow, {first.id});
    ASSERT_FALSE(owner.id.isEmpty());
    frameWithin(owner, "the second main window");

    struct Stop {
        const char *what;
        QStringList commands;
        const char *className;
        bool sheet;
        const char *title = nullptr; // what its title bar says, where it has a title of its own
    };
    const auto click = [](const char *target) { return QStringLiteral("click ") + QString::fromUtf8(target); };
    const Stop tour[] = {
        {"a message box", {click("Canvas2")}, "QMessageBox", true},
        {"Preferences", {click("File"), click("Preferences...")}, "Preferences", false},
        {"Help", {click("Help"), click("QuorSQLite Help")}, "HelpWindow", false},
        {"About", {click("Help"), click("About QuorSQLite...")}, "AboutQuorSQLite", false},
        {"the bug report", {click("Feedback"), click("File Bug Report...")}, "bugreport", false},
        {"the feature request", {click("Feedback"), click("File Feature Request...")}, "FeatureRequest", false},
        {"the Encrypt key prompt", {click("File"), click("Encrypt...")}, "InputApprovalSheet", true},
        {"the code export's chooser",
         {click("File"), click("Export Real Studio \"Create db\" code")},
         "SinglePopupSheet",
         true},
        {"Create View", {QStringLiteral("key Ctrl+2"), click("Canvas63")}, "NewViewEditorSheet", true},
        {"Create Trigger", {click("Triggers"), click("Canvas371"), click("Trigger")}, "CreateTrigger", true},
        {"the Delete All question",
         {QStringLiteral("key Ctrl+1"), click("PopupMenu1"), QStringLiteral("key Down"), QStringLiteral("key Return"),
          click("Canvas5223")},
         "SaveChangesModal",
         true,
         "Delete All Records"},
    };
    for (const Stop &stop : tour) {
        const DrivenProgram::Shown shown =
            expectOpensOn(owner, stop.commands, QString::fromLatin1(stop.className), stop.sheet, stop.what);
        if (stop.title) {
            EXPECT_EQ(shown.title.toStdString(), stop.title) << stop.what;
        }
    }

    // The Connections form hangs from the server window it connects, which the command opens.
    {
        SCOPED_TRACE("the Connections form");
        ASSERT_TRUE(activate(owner.id));
        ASSERT_TRUE(act(click("File")) && act(click("Connect to CUBE SQL Server...")));
        const DrivenProgram::Shown server = newWindow(kMainWindow, {first.id, owner.id});
        ASSERT_FALSE(server.id.isEmpty());
        const DrivenProgram::Shown form = newWindow(QStringLiteral("connectionswindow"));
        ASSERT_FALSE(form.id.isEmpty());
        expectPlacedOn(server, form, true, "the Connections form");
        program->waitFor([&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == form.id;
        });
        act(QStringLiteral("key Escape"));
        EXPECT_TRUE(program->waitFor([&](const DrivenProgram::Windows &shown) {
            return !DrivenProgram::withId(shown, form.id);
        })) << "the Connections form did not close on Escape";
    }

    // The export's chain: the chooser, the file dialog, Export Options, and the message that
    // tells the outcome, each on the window whose export it is.
    const QString exported = temp.path(QStringLiteral("t.csv"));
    ASSERT_TRUE(
        expectOpensOn(owner, {click("File"), click("Export"), click("Table Contents"), click("Comma delimited...")},
                      QStringLiteral("SinglePopupModal"), true, "the table export's chooser", QStringLiteral("Return"))
            .id.size());
    const DrivenProgram::Shown saving = newWindow(QStringLiteral("QFileDialog"));
    ASSERT_FALSE(saving.id.isEmpty());
    frameWithin(saving, "the export's file dialog");
    ASSERT_TRUE(program->waitForOrTell(
        [&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == saving.id;
        },
        "the file dialog made active"));
    ASSERT_TRUE(act(QStringLiteral("type ") + exported));
    ASSERT_TRUE(act(QStringLiteral("key Return")));
    const DrivenProgram::Shown options = newWindow(QStringLiteral("queryexport"));
    ASSERT_FALSE(options.id.isEmpty());
    expectPlacedOn(owner, options, true, "Export Options");
    ASSERT_TRUE(program->waitForOrTell(
        [&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == options.id;
        },
        "Export Options made active"));
    ASSERT_TRUE(act(QStringLiteral("key Return")));
    const DrivenProgram::Shown progress = newWindow(QStringLiteral("ImportExportSheet"));
    ASSERT_FALSE(progress.id.isEmpty());
    expectPlacedOn(owner, progress, true, "the export's progress sheet");
    const DrivenProgram::Shown told = newWindow(QStringLiteral("QMessageBox"));
    ASSERT_FALSE(told.id.isEmpty());
    expectPlacedOn(owner, told, true, "the export's message");
    // The progress sheet, its work over, has closed before its message tells the outcome.
    EXPECT_FALSE(DrivenProgram::withId(program->windows(), progress.id))
        << "the emptied progress sheet stays under the export's message";
    program->waitFor([&](const DrivenProgram::Windows &shown) {
        return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == told.id;
    });
    act(QStringLiteral("key Return"));
    EXPECT_TRUE(QFile::exists(exported));
}

// The progress sheet of a long export closed by the window manager, as a user closes it: its
// close box (the window manager's close request, _NET_CLOSE_WINDOW, which it passes on to the
// program as WM_DELETE_WINDOW) and Alt+F4 (a key the window manager takes for itself). Each stops
// the export as Cancel does: the sheet closes, says so, and the old file keeps its bytes with no
// temporary file left beside it. Offscreen there is no window manager to ask.
TEST_F(WindowFrame, TheWindowManagersCloseOfTheProgressSheetCancelsTheExport)
{
    for (const char *tool : {"wmctrl", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " missing (scripts/setup installs it)";
    // Enough rows that the export runs for seconds where the close takes a moment to arrive.
    const QString file = temp.path(QStringLiteral("big.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(n INTEGER, v TEXT);"
                                         "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                                         "WHERE i < 3000000) INSERT INTO t SELECT i, 'value number ' || i FROM c;"));
    QDir().mkpath(temp.path(QStringLiteral("out")));
    const QString target = temp.path(QStringLiteral("out/t.csv"));
    ASSERT_TRUE(program->start(temp.root(), {file}));
    const DrivenProgram::Shown main = newWindow(kMainWindow);
    ASSERT_FALSE(main.id.isEmpty());
    frameWithin(main, "the main window");

    // The window of class `className` once shown and active (keys go to the active window).
    const auto activeWindow = [&](const char *className) {
        const DrivenProgram::Shown window = newWindow(QString::fromLatin1(className));
        if (!window.id.isEmpty())
            program->waitForOrTell(
                [&](const DrivenProgram::Windows &shown) {
                    return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == window.id;
                },
                className);
        return window;
    };
    // Presses `command` on the window `window` until it closes: a message box takes no input
    // for its first moments.
    const auto pressUntilClosed = [&](const DrivenProgram::Shown &window, const QString &command) {
        for (int press = 0; press < 10; ++press) {
            act(command);
            if (program->waitFor(
                    [&](const DrivenProgram::Windows &shown) { return !DrivenProgram::withId(shown, window.id); },
                    2000))
                return true;
        }
        return false;
    };
    struct Close {
        const char *what;
        const char *tool;
        QStringList arguments; // the sheet's X window appended when `byWindow`
        bool byWindow;
    };
    const Close closes[] = {
        {"the close box", "wmctrl", {QStringLiteral("-i"), QStringLiteral("-c")}, true},
        {"Alt+F4", "xdotool", {QStringLiteral("key"), QStringLiteral("alt+F4")}, false},
    };
    const QByteArray before("the file as it was\n");
    for (const Close &close : closes) {
        SCOPED_TRACE(close.what);
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(before);
        }
        ASSERT_TRUE(activate(main.id));
        for (const char *item : {"File", "Export", "Table Contents", "Comma delimited..."})
            ASSERT_TRUE(act(QStringLiteral("click ") + QString::fromUtf8(item)));
        ASSERT_FALSE(activeWindow("SinglePopupModal").id.isEmpty());
        ASSERT_TRUE(act(QStringLiteral("key Return"))); // the table it proposes
        ASSERT_FALSE(activeWindow("QFileDialog").id.isEmpty());
        ASSERT_TRUE(act(QStringLiteral("type ") + target));
        ASSERT_TRUE(act(QStringLiteral("key Return")));
        const DrivenProgram::Shown replace = activeWindow("QMessageBox"); // the file is there: replace it
        ASSERT_FALSE(replace.id.isEmpty());
        ASSERT_TRUE(pressUntilClosed(replace, QStringLiteral("click Yes")));
        ASSERT_FALSE(activeWindow("queryexport").id.isEmpty());
        ASSERT_TRUE(act(QStringLiteral("key Return"))); // Okay
        const DrivenProgram::Shown sheet = activeWindow("ImportExportSheet");
        ASSERT_FALSE(sheet.id.isEmpty());
        // Closed once the writer is under way: the program holds its temporary file (one without
        // a name, in the target's folder) open.
        const QString fds = QStringLiteral("/proc/%1/fd").arg(program->process().processId());
        const auto writing = [&] {
            for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget().startsWith(temp.path(QStringLiteral("out/"))))
                    return true;
            return false;
        };
        ASSERT_TRUE(QTest::qWaitFor(writing, 20000)) << "the export opened no file";

        QStringList arguments = close.arguments;
        if (close.byWindow)
            arguments << sheet.native;
        QProcess gesture;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), desktop.display());
        gesture.setProcessEnvironment(environment);
        gesture.start(QString::fromLatin1(close.tool), arguments);
        ASSERT_TRUE(gesture.waitForFinished(10000) && gesture.exitCode() == 0)
            << close.tool << ": " << gesture.readAllStandardError().toStdString();

        const DrivenProgram::Shown told = newWindow(QStringLiteral("QMessageBox"));
        ASSERT_FALSE(told.id.isEmpty());
        EXPECT_EQ(
            told.text.toStdString(),
            (QStringLiteral("The export was cancelled; ") + target + QStringLiteral(" is as it was.")).toStdString());
        EXPECT_TRUE(program->waitFor(
            [&](const DrivenProgram::Windows &shown) { return !DrivenProgram::withId(shown, sheet.id); }, 10000))
            << "the sheet stayed open";
        program->waitFor([&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == told.id;
        });
        EXPECT_TRUE(pressUntilClosed(told, QStringLiteral("key Return")));
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(kept.readAll() == before) << "the old file was replaced: " << kept.size() << " bytes";
        EXPECT_EQ(QDir(temp.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("t.csv")});
    }
}

namespace {

// What a user reads in a window, as the program's input device reports it (see InputDriver).
struct Text {
    QString kind;
    QString name;
    QString text;
    QRect rect;
    QSize need;
    int lines = 0;
    bool multiline = false;
};

std::vector<Text> textsOf(const QString &report)
{
    std::vector<Text> texts;
    const auto rect = [](const QJsonArray &a) { return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()); };
    for (const QJsonValue &value :
         QJsonDocument::fromJson(report.toUtf8()).object().value(QLatin1String("texts")).toArray()) {
        const QJsonObject o = value.toObject();
        const QJsonArray need = o.value(QLatin1String("need")).toArray();
        texts.push_back({o.value(QLatin1String("kind")).toString(), o.value(QLatin1String("name")).toString(),
                         o.value(QLatin1String("text")).toString(), rect(o.value(QLatin1String("rect")).toArray()),
                         QSize(need[0].toInt(), need[1].toInt()), o.value(QLatin1String("lines")).toInt(),
                         o.value(QLatin1String("multiline")).toBool()});
    }
    return texts;
}

std::string describe(const Text &t)
{
    return QStringLiteral("%1 %2 \"%3\" at %4,%5 %6x%7 needs %8x%9")
        .arg(t.kind, t.name, t.text.left(30))
        .arg(t.rect.x())
        .arg(t.rect.y())
        .arg(t.rect.width())
        .arg(t.rect.height())
        .arg(t.need.width())
        .arg(t.need.height())
        .toStdString();
}

// Every caption and heading whole within its control, no label's text under another control,
// and each multi-line field as many lines high as `fieldLines`.
void expectReadable(const std::vector<Text> &texts, int fieldLines, const char *what)
{
    ASSERT_FALSE(texts.empty()) << what << ": nothing reported";
    for (const Text &t : texts) {
        if (t.kind == QLatin1String("button")) {
            EXPECT_LE(t.need.width(), t.rect.width() + 1) << what << ": caption cut: " << describe(t);
            EXPECT_LE(t.need.height(), t.rect.height()) << what << ": button lower than its caption: " << describe(t);
        } else if (t.kind == QLatin1String("heading")) {
            EXPECT_LE(t.need.width(), t.rect.width()) << what << ": heading cut: " << describe(t);
        } else if (t.kind == QLatin1String("field") && t.multiline) {
            EXPECT_GE(t.lines, fieldLines) << what << ": a field of too few lines: " << describe(t);
        } else if (t.kind == QLatin1String("label")) {
            for (const Text &other : texts)
                if ((other.kind == QLatin1String("button") || other.kind == QLatin1String("field")) &&
                    other.rect.intersects(t.rect.adjusted(1, 1, -1, -1)) && !other.rect.contains(t.rect))
                    ADD_FAILURE() << what << ": " << describe(t) << " lies under " << describe(other);
        }
    }
}

class WindowFrameAtFont : public WindowFrame, public ::testing::WithParamInterface<int> {
protected:
    // Reads the window `window` as a user would: a picture of it under the screenshots and
    // the texts it shows, checked as expectReadable says.
    void expectReadableWindow(const DrivenProgram::Shown &window, int fieldLines, const char *what)
    {
        SCOPED_TRACE(what);
        // Its texts once the window manager has framed and the program placed it.
        frameWithin(window, what);
        const QString picture = screenshotsFolder() +
                                QStringLiteral("/windowframe-%1pt-%2.png")
                                    .arg(GetParam())
                                    .arg(QString::fromLatin1(what).replace(QLatin1Char(' '), QLatin1Char('-')));
        act(QStringLiteral("grab %1 %2").arg(window.id, picture));
        expectReadable(textsOf(program->send(QStringLiteral("look ") + window.id)), fieldLines, what);
    }
};

} // namespace

// A desktop font of 14 and of 18 points on a 1280x720 screen: a second main window steps aside
// from the first, and the windows a user reads most (the main window's pages, Help, the feedback
// forms, the import wizard, the single-record view) show every caption and heading whole, no
// text under another control, and their large text fields two lines high or more.
TEST_P(WindowFrameAtFont, EveryWindowShowsItsTextsWhole)
{
    qputenv("QS_DESKTOP_FONT_POINTS", QByteArray::number(GetParam()));
    const auto restore = qScopeGuard([] { qunsetenv("QS_DESKTOP_FONT_POINTS"); });
    const QString file = temp.path(QStringLiteral("fonts.sqlite"));
    QString tables;
    for (int n = 1; n <= 16; ++n)
        tables += QStringLiteral("CREATE TABLE table_%1(id INTEGER PRIMARY KEY);").arg(n);
    SqlFixture::run(file,
                    tables + QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, note TEXT, data BLOB);"
                                            "INSERT INTO notes VALUES (1, 'first line' || char(10) || 'second line', "
                                            "x'000102');"));
    const QString csv = temp.path(QStringLiteral("rows.csv"));
    {
        QFile out(csv);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("id,note\n1,one\n2,two\n");
    }
    ASSERT_TRUE(program->start(temp.root(), {file}));
    const DrivenProgram::Shown first = newWindow(kMainWindow);
    ASSERT_FALSE(first.id.isEmpty());
    const QRect firstFrame = frameWithin(first, "the first main window");
    const auto handing = program->startAgain(temp.root(), {database(QStringLiteral("second.sqlite"))});
    ASSERT_TRUE(handing->waitForFinished(15000));
    const DrivenProgram::Shown second = newWindow(kMainWindow, {first.id});
    ASSERT_FALSE(second.id.isEmpty());
    const QRect secondFrame = frameWithin(second, "the second main window");
    const auto frames = [&] {
        return QStringLiteral("%1,%2 %3x%4 then %5,%6 %7x%8")
            .arg(firstFrame.x())
            .arg(firstFrame.y())
            .arg(firstFrame.width())
            .arg(firstFrame.height())
            .arg(secondFrame.x())
            .arg(secondFrame.y())
            .arg(secondFrame.width())
            .arg(secondFrame.height())
            .toStdString();
    };
    EXPECT_GT(secondFrame.x(), firstFrame.x()) << "the second main window is not right of the first: " << frames();
    EXPECT_GT(secondFrame.y(), firstFrame.y()) << "the second main window is not below the first: " << frames();

    ASSERT_TRUE(activate(first.id));
    expectReadableWindow(first, 1, "the Content page");
    ASSERT_TRUE(act(QStringLiteral("key Ctrl+4")));
    expectReadableWindow(first, 1, "the Structure page");

    ASSERT_TRUE(act(QStringLiteral("click Help")) && act(QStringLiteral("click QuorSQLite Help")));
    const DrivenProgram::Shown help = newWindow(QStringLiteral("HelpWindow"));
    ASSERT_FALSE(help.id.isEmpty());
    expectReadableWindow(help, 2, "Help");
    closeByKey(help);
    for (const auto &[item, className] :
         {std::pair{"File Feature Request...", "FeatureRequest"}, std::pair{"File Bug Report...", "bugreport"}}) {
        ASSERT_TRUE(activate(first.id));
        ASSERT_TRUE(act(QStringLiteral("click Feedback")) && act(QStringLiteral("click ") + QLatin1String(item)));
        const DrivenProgram::Shown form = newWindow(QLatin1String(className));
        ASSERT_FALSE(form.id.isEmpty());
        expectReadableWindow(form, 2, className);
        closeByKey(form);
    }

    ASSERT_TRUE(activate(first.id));
    ASSERT_TRUE(act(QStringLiteral("click File")) && act(QStringLiteral("click Import")) &&
                act(QStringLiteral("click CSV / TAB...")));
    // The table to import into, then the file.
    const DrivenProgram::Shown target = newWindow(QStringLiteral("SinglePopupModal"));
    ASSERT_FALSE(target.id.isEmpty());
    closeByKey(target, QStringLiteral("Return"));
    const DrivenProgram::Shown choosing = newWindow(QStringLiteral("QFileDialog"));
    ASSERT_FALSE(choosing.id.isEmpty());
    ASSERT_TRUE(program->waitForOrTell(
        [&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == choosing.id;
        },
        "the import's file dialog made active"));
    ASSERT_TRUE(act(QStringLiteral("type ") + csv));
    ASSERT_TRUE(act(QStringLiteral("key Return")));
    DrivenProgram::Shown wizard;
    program->waitForOrTell(
        [&](const DrivenProgram::Windows &shown) {
            for (const DrivenProgram::Shown &window : shown)
                if (window.title.startsWith(QLatin1String("Import")))
                    wizard = window;
            return !wizard.id.isEmpty();
        },
        "the import wizard");
    ASSERT_FALSE(wizard.id.isEmpty());
    expectReadableWindow(wizard, 1, "the import wizard");
    closeByKey(wizard);

    // The single-record view of the notes' first row: a click at the row's left end.
    ASSERT_TRUE(activate(first.id));
    ASSERT_TRUE(act(QStringLiteral("key Ctrl+1")));
    ASSERT_TRUE(act(QStringLiteral("click PopupMenu1")));
    ASSERT_TRUE(act(QStringLiteral("key Down")));
    ASSERT_TRUE(act(QStringLiteral("key Return")));
    ASSERT_TRUE(act(QStringLiteral("click Show All")));
    // The click opens the view once the row has loaded.
    const auto recordShown = [](const DrivenProgram::Windows &shown) {
        return DrivenProgram::count(shown, QStringLiteral("SINGLERECORDVIEW")) > 0;
    };
    for (int click = 0; click < 10 && !program->waitFor(recordShown, click == 0 ? 0 : 1500); ++click)
        ASSERT_TRUE(act(QStringLiteral("clickat Contentlistbox 4 28")));
    const DrivenProgram::Shown record = newWindow(QStringLiteral("SINGLERECORDVIEW"));
    ASSERT_FALSE(record.id.isEmpty());
    expectReadableWindow(record, 1, "the single-record view");
}

INSTANTIATE_TEST_SUITE_P(Points, WindowFrameAtFont, ::testing::Values(14, 18));
