// The main window's two grids painted in every state a paint can find them in, from the moment
// they are made: before the window opens (no scroll bars, edit field or field schema yet),
// opened but not shown, shown without a file, made smaller, showing a table (the content grid's
// bookmark strip and NULL markers, the field grid's check boxes) and closed with its rows given
// back; each with the Resources folder readable and with it unreadable (a picture not read yet).
// No paint ends part-way: none is logged as failed, and each draws the header band it has.
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "resources/PictureSlot.h"
#include "resources/ResourcesFolder.h"
#include "schema/StructureView.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList &failedPaints()
{
    static QStringList seen;
    return seen;
}

void collectFailedPaints(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("Repaint of grid")))
        failedPaints() << text;
}

// The pictures read afresh from `folder` (the built one when empty), as at the start of a run.
void readPicturesFrom(const QString &folder)
{
    ResourcesFolder::setOverride(folder);
    PictureSlot::forgetAll();
}

struct Step {
    const char *what;
    std::function<void(TABLEBROWSER &)> act;
    bool fieldGrid; // the Structure page's field grid, else the content grid
};

} // namespace

TEST(GridEarlyPaint, EveryStateOfBothGridsPaintsWhole)
{
    TempDir temp;
    const QString path = temp.path(QStringLiteral("early.sqlite"));
    SqlFixture::run(path, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, note TEXT);"
                                         "INSERT INTO t VALUES (1, 'a'), (2, NULL), (3, 'c');"));
    const Step steps[] = {
        {"made, before its window opens", [](TABLEBROWSER &) {}, false},
        {"made, the field grid", [](TABLEBROWSER &) {}, true},
        {"opened, not shown", [](TABLEBROWSER &w) { w.Open(); }, false},
        {"shown without a file", [](TABLEBROWSER &w) { w.Show(); }, false},
        {"made smaller", [](TABLEBROWSER &w) { w.resize(w.minimumSize()); }, false},
        {"showing a table",
         [&path](TABLEBROWSER &w) {
             ASSERT_TRUE(w.openthedatabasefile(path, QString()));
             w.opentheconnection();
             ASSERT_TRUE(SqlFixture::showTable(w, QStringLiteral("t")));
         },
         false},
        {"showing the table's fields",
         [](TABLEBROWSER &w) {
             w.ShowPage(3);
             StructureView::of(w).showtable(QStringLiteral("t"));
         },
         true},
        {"closed, its rows given back", [](TABLEBROWSER &w) { w.Close(); }, false},
        {"closed, the field grid", [](TABLEBROWSER &) {}, true},
    };
    const QtMessageHandler previous = qInstallMessageHandler(collectFailedPaints);
    const auto restore = qScopeGuard([previous] {
        qInstallMessageHandler(previous);
        readPicturesFrom(QString());
    });
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "Resources unreadable" : "Resources readable");
        ScriptedUI::instance().reset();
        readPicturesFrom(unreadable ? temp.path(QStringLiteral("no Resources here")) : QString());
        auto window = std::make_unique<TABLEBROWSER>();
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            failedPaints().clear();
            step.act(*window);
            listboxcanvasClass &grid = step.fieldGrid ? window->Listbox4() : window->Contentlistbox();
            const QImage frame = grid.renderFrame();
            QCoreApplication::processEvents();
            EXPECT_EQ(failedPaints(), QStringList());
            // The band heads a grid without columns and one with rows.
            if (grid.column.empty() || grid.lastindex >= 0)
                EXPECT_NE(frame.pixelColor(frame.width() / 2, 4), QColor(Qt::white)) << "no header band";
        }
        if (window->myrealdb)
            window->myrealdb->Close();
    }
}
