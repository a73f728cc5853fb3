// Starting a content load: the window's side of the content task.
#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "contentrows/ContentLoadState.h"
#include "platform/system/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"
#include "contentrows/ContentRowMaker.h"
#include "contentrows/ContentlistboxThreadRB.h"
#include "prefs/Prefsmodule.h"
#include "grid/listboxcanvasClass.h"

namespace {
// A load still running when a new one starts: its query is interrupted (it belongs to the
// same connection) and its completion, no longer the latest, will be dropped.
void interruptRunningLoad(MainWindowBase &window)
{
    const auto &CLPreemptiveTask = ContentLoadState::of(window).CLPreemptiveTask;
    if (!CLPreemptiveTask || CLPreemptiveTask->isfinished())
        return;
    // Set before the interrupt, so the thread's load is already marked stale when its query breaks
    // off.
    CLPreemptiveTask->stale.store(true, std::memory_order_release);
    // Over a server connection nothing is interrupted here: the old load is given up through its
    // stale flag and its generation alone.
    if (!window.AMConnectedtoServer && window.myrealdb)
        window.myrealdb->Interrupt();
}

// The encoding the content page's popup names now; the rows are made in it.
platform::TextEncoding displayEncoding(const MainWindowBase &window)
{
    auto *footer = dynamic_cast<FooterBarCanvas *>(window.FindControl(QStringLiteral("Canvas5311")));
    return CompletionTimerThreadRB::getencoding(footer ? footer->text : QStringLiteral("UTF8"));
}

const mysqlFieldClass *columnModel(const listboxcanvasClass &grid, int64_t col)
{
    // Grid column 0 pairs with idxfield[1], so column 3 reads index 4 and has no model when Ubound
    // is 3.
    if (!grid.myfieldschema || col + 1 > grid.myfieldschema->idxfield.Ubound())
        return nullptr;
    return grid.myfieldschema->idxfield[col + 1].get();
}

bool typeIs(const mysqlFieldClass *model, const char *word)
{
    // A column without a model matches no word, so callers need not test for null.
    return model && model->type.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The grid's shown columns as the row maker needs them: heading and kind, by the column model.
std::vector<ContentRowMaker::Column> shownColumns(const listboxcanvasClass &grid)
{
    // A negative column count is taken as 0, since the cast to size_t would make it huge. Entry 0
    // keeps its defaults: the row maker fills that column from the row id or the first table value
    // and looks up headings from 1 on.
    std::vector<ContentRowMaker::Column> columns(size_t(std::max<int64_t>(grid.columncount, 0)));
    for (int64_t col = 1; col < grid.columncount; ++col) {
        ContentRowMaker::Column &column = columns[size_t(col)];
        column.heading = grid.heading.at(col);
        const mysqlFieldClass *model = columnModel(grid, col);
        if (typeIs(model, "Boolean"))
            column.kind = ContentRowMaker::Kind::Boolean;
        else if (typeIs(model, "TIME"))
            column.kind = ContentRowMaker::Kind::Time;
    }
    return columns;
}

void disableLoadButtons(MainWindowBase &window)
{
    // A control that is absent or of another type is passed over. The buttons stay disabled until
    // the load's completion gives them back.
    for (const char *name : {"PushButton1", "PushButton3", "PushButton5", "PushButton6"})
        if (auto *button = dynamic_cast<platform::PushButton *>(window.FindControl(QString::fromLatin1(name))))
            button->setEnabled(false);
}

void showLoadStarted(MainWindowBase &window)
{
    if (auto *status = dynamic_cast<FooterBarCanvas *>(window.FindControl(QStringLiteral("Canvas531")))) {
        status->text = QStringLiteral("...");
        status->Refresh();
    }
    if (auto *label = dynamic_cast<platform::Label *>(window.FindControl(QStringLiteral("qstringstatic")))) {
        label->setText(QString());
        label->Refresh();
    }
}
} // namespace

// Gives up the earlier load, then pairs a new thread with a new completion that polls it. Both
// hold the same ContentRowMaker: the thread puts rows in, the completion takes them out. The
// column model, the headings and weneedtherowid must already be those of the new table, because
// they are copied into the row maker here.
void ContentLoadState::startcontentload(const QString &statement)
{
    // Must come before CLPreemptiveTask is replaced, as the running load is found through it.
    interruptRunningLoad(window);
    querystartmicrosecs = platform::Microseconds();
    auto thread = std::make_shared<ContentlistboxThreadRB>();
    CLPreemptiveTask = thread;
    thread->parentwindow = &window;
    thread->database = window.mySuperDb;
    thread->querystring = statement;
    auto timer = std::make_shared<CONTENTCOMPLETIONTIMER>();
    timer->Constructor(thread);
    timer->setPeriod(CONTENTCOMPLETIONTIMER::pollMilliseconds); // rows are shown as they arrive
    timer->displayencoding = displayEncoding(window);
    // Built on the UI thread because it reads the grid and the settings. An encoding that is not
    // valid falls back to UTF-8 for the cells.
    timer->rowmaker = std::make_shared<ContentRowMaker>(
        shownColumns(window.Contentlistbox()),
        CellCodec(timer->displayencoding.IsValid() ? timer->displayencoding : platform::Encodings::UTF8()),
        weneedtherowid, Prefsmodule::BooleanFieldFormat);
    thread->rowmaker = timer->rowmaker;
    CLTaskTimer = timer;
    timer->parentwindow = &window;
    timer->qstring = statement;
    // Raising the counter is what makes earlier completions stale: if the last load had number 4,
    // this one gets 5 and number 4 no longer matches.
    timer->generation = ++contentloadgeneration;
    disableLoadButtons(window);
    showLoadStarted(window);
    ++window.runningtasks;
    // Started only once the statement, database and row maker are in place, since the thread may
    // read them from here on.
    thread->Run();
    timer->taskstatus = 1;
    timer->running = true;
    timer->setEnabled(true);
}
