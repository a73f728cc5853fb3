// Cancel in the middle of a long import and of every long export, as a user stops them: the
// table keeps exactly the rows it had and says so; the export's target keeps exactly the bytes
// it had, no temporary file is left beside it, and the sheet says so.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/CrossplatProgressBar.h"
#include "controls/ResultListbox.h"
#include "grid/listboxcanvasClass.h"
#include "importexport/ImportExportSheet.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "support/SqlFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>

namespace {

class CancelJourney : public Journey {};

TEST_F(CancelJourney, ACancelledImportLeavesTheTableAsItWasAndSaysSo)
{
    const QString database = path(QStringLiteral("shop.sqlite"));
    SqlFixture::run(database, QStringLiteral("CREATE TABLE t(n INTEGER, v TEXT); INSERT INTO t VALUES (0, 'kept');"));
    const QString csv = path(QStringLiteral("long.csv"));
    {
        QFile data(csv);
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        QByteArray chunk;
        for (int i = 1; i <= 2000000; ++i) {
            chunk += QByteArray::number(i) + ",row " + QByteArray::number(i) + '\n';
            if (chunk.size() > (1 << 20))
                data.write(std::exchange(chunk, QByteArray()));
        }
        data.write(chunk);
    }
    launch({database});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    answerNextDialog(QString(), QStringLiteral("OK"));
    ui().openFiles.push_back(csv);
    menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
    ASSERT_TRUE(waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000));
    settle(200);
    ImportWizard *wizard = shownWindow<ImportWizard>();
    clickControl(*wizard, mapAllButton());
    answerNextDialog(QString(), QStringLiteral("IMPORT"));
    // The wizard runs the import in its own event loop: Escape is pressed on it from a timer
    // once its counter shows records added and before the run has ended.
    QString shownAtCancel;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!shownAtCancel.isEmpty() || !ui().messages.isEmpty())
            return;
        if (wizard->SuccessCounterText().Text().toLongLong() < 1000)
            return;
        shownAtCancel = wizard->SuccessCounterText().Text();
        QTest::keyClick(wizard, Qt::Key_Escape);
    });
    watch.start();
    clickControl(*wizard, importButton());
    ASSERT_FALSE(shownAtCancel.isEmpty()) << ui().messages.join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 20000));
    EXPECT_EQ(ui().messages,
              QStringList{QStringLiteral("The import was cancelled.  Nothing was imported; the table is as it was.")});
    settle(300);
    const QStringList commit{QStringLiteral("Edit"), QStringLiteral("Commit Transaction")};
    if (menuEnabled(window, commit))
        menu(window, commit);
    EXPECT_EQ(FileCheck::typedRows(database, QStringLiteral("t")), QStringList{QStringLiteral("0:integer|kept:text")});
    EXPECT_FILE_SOUND(database);
}

// Each export the menus offer, stopped by each gesture that stops it (its Cancel button,
// Escape, the close box, a close the window system delivers) once its bar is under way: the target keeps exactly the bytes it had,
// no temporary file is left beside it, and the sheet says so.
TEST_F(CancelJourney, ACancelledExportLeavesTheTargetAsItWas)
{
    const QString database = path(QStringLiteral("big.sqlite"));
    SqlFixture::run(database,
                    QStringLiteral("CREATE TABLE t(n INTEGER, v TEXT);"
                                   "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000000) "
                                   "INSERT INTO t SELECT i, 'value number ' || i FROM c;"
                                   "CREATE TABLE g(n INTEGER, v TEXT);"
                                   "INSERT INTO g SELECT n, v FROM t WHERE n <= 1000000;"));
    QDir().mkpath(path(QStringLiteral("out")));
    const QString target = path(QStringLiteral("out/t.csv"));
    launch({database});
    TABLEBROWSER &window = front();
    const char *const kinds[] = {"Table Contents", "Content Record Set Result", "Custom Query Result"};
    enum class Gesture { CancelButton, Escape, CloseBox, WindowSystemClose };
    for (const char *kind : kinds) {
        const QLatin1String submenu(kind);
        if (submenu == QLatin1String("Content Record Set Result")) {
            ASSERT_TRUE(chooseTable(window, QStringLiteral("g")));
            ASSERT_TRUE(waitFor([&] { return window.Contentlistbox().listcount() == 1000000; }, 60000));
        } else if (submenu == QLatin1String("Custom Query Result")) {
            startQuery(window, QStringLiteral("SELECT * FROM g"));
            ASSERT_TRUE(waitFor(
                [&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() == 1000000; }, 60000));
        }
        for (const Gesture gesture :
             {Gesture::CancelButton, Gesture::Escape, Gesture::CloseBox, Gesture::WindowSystemClose}) {
            SCOPED_TRACE(std::string(kind) + " gesture " + std::to_string(int(gesture)));
            {
                QFile old(target);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("the file as it was\n");
            }
            ui().messages.clear();
            // The sheet is modal and runs its own event loop: the gesture is made on it from a
            // timer once its bar is under way.
            bool made = false;
            QTimer watch;
            watch.setInterval(2);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto *sheet = shownWindow<ImportExportSheet>();
                if (made || !sheet || sheet->Progressbar1().value <= 0)
                    return;
                made = true;
                if (gesture == Gesture::CancelButton)
                    clickControl(*sheet, QStringLiteral("PushButton1"));
                else if (gesture == Gesture::Escape)
                    QTest::keyClick(sheet, Qt::Key_Escape);
                else if (gesture == Gesture::CloseBox)
                    sheet->close(); // what the window system's close box asks
                else
                    sheet->windowHandle()->close(); // as the window system delivers it (Alt+F4)
            });
            watch.start();
            exportThroughMenu(window, QString(submenu), QStringLiteral("Comma delimited..."), target,
                              submenu == QLatin1String("Table Contents"));
            waitFor([&] { return made && !shownWindow<ImportExportSheet>() && !ui().messages.isEmpty(); }, 60000);
            watch.stop();
            ASSERT_TRUE(made);
            EXPECT_EQ(ui().messages, QStringList{QStringLiteral("The export was cancelled; ") + target +
                                                 QStringLiteral(" is as it was.")});
            QFile kept(target);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("the file as it was\n"));
            EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("t.csv")});
        }
    }
}

} // namespace
