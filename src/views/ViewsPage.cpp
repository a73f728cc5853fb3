// The views page: the view chooser, the view runner and the fitting of the result columns.
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "core/AfterTheQuery.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/system/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"
#include "platform/cubesql/CubeSQLExpectedColumns.h"
#include "platform/cubesql/CubeSQLProtocol.h"
#include "mainwindow/WindowReads.h"
#include "facadework/FacadeRead.h"
#include "views/SHOWVIEWCOMPLETIONTIMER.h"
#include "views/ShowViewThreadRB.h"
#include "resultrows/QueryRowMaker.h"
#include "prefs/Prefsmodule.h"
#include "controls/FooterBarCanvas.h"
#include "views/ViewValueFormat.h"
#include "views/ViewsPage.h"

#include <QtGui/QFontMetrics>

namespace {
const QLatin1String kPlaceholder("Select View");

QString encodingName(const MainWindowBase &window)
{
    auto *popup = dynamic_cast<FooterBarCanvas *>(window.FindControl(QStringLiteral("Canvas5311")));
    return popup ? popup->text : QStringLiteral("UTF8");
}

// The page shows nothing of a view that is no longer shown (chosen away, saved, dropped) or
// whose run has not finished: no rows, headings, record count or error of it stay.
void clearViewResult(ViewsPage &page)
{
    ResultListbox &list = page.ListBox6();
    list.DeleteAllRows();
    list.setColumnCount(1);
    list.setHeadings({QString()});
    page.StaticText6().setText(QStringLiteral("Number of Records returned... Query time/Display time"));
    page.StaticText25().setText(QStringLiteral("Last Error Message"));
}
} // namespace

void ViewsPage::bindViewsPageHandlers()
{
    PopupMenu6().Change = platform::Bind(this, &ViewsPage::PopupMenu6_Change);
    Canvas21().Action = platform::Bind(this, &ViewsPage::Canvas21_Action);
    Canvas60().Action = platform::Bind(this, &ViewsPage::Canvas60_Action);
    ResultListbox &results = ListBox6();
    results.CellBackgroundPaint = platform::Bind(this, &ViewsPage::ListBox6_CellBackgroundPaint);
    platform::useFixedListColours(&results);
    results.CellTextPaint = platform::Bind(this, &ViewsPage::ListBox6_CellTextPaint);
    results.CellClick = platform::Bind(this, &ViewsPage::ListBox6_CellClick);
    results.DoubleClick = platform::Bind(this, &ViewsPage::ListBox6_DoubleClick);
    results.NumericColumn = [this](ResultListbox &, int column) { return isNumericColumn(column); };
    if (auto *fromQuery = dynamic_cast<FooterBarCanvas *>(window.FindControl(QStringLiteral("Canvas531111")))) {
        fromQuery->Action = platform::Bind(this, &ViewsPage::Canvas531111_Action);
        fromQuery->Open = platform::Bind(this, &ViewsPage::Canvas531111_Open);
    }
}

QStringList ViewsPage::chooserRows(SuperDatabaseClass &db)
{
    QStringList rows{kPlaceholder};
    const platform::cubesql::CubeSQLExpectedColumns expected(
        QStringList{QStringLiteral("type"), QStringLiteral("name")});
    const platform::RecordSetRef views =
        db.SQLSelect(QStringLiteral("select * from sqlite_master where type = 'view' ORDER by name"));
    if (views && !views->BOF() && !views->EOF_()) {
        for (; !views->EOF_(); views->MoveNext())
            // The row keeps the name's bytes for SQLite; the chooser shows them as text.
            rows << platform::storedText(views->Field(QStringLiteral("name")).NativeValue());
    }
    return rows;
}

MainWindowPage::Read ViewsPage::readForOpening()
{
    return [this](SuperDatabaseClass &db) -> Show {
        const QStringList rows = chooserRows(db);
        return [this, rows] { showChooserRows(rows); };
    };
}

void ViewsPage::loadViews()
{
    readViews([this](const QStringList &rows) { showChooserRows(rows); });
}

// A file's rows are read and shown in place; a server's are read on a task (the window and
// every other go on meanwhile) and shown when the reply is in, unless a later read was taken.
void ViewsPage::readViews(std::function<void(const QStringList &rows)> show)
{
    if (!window.mySuperDb) {
        show(QStringList{kPlaceholder});
        return;
    }
    const uint64_t reading = ++viewlistreads;
    // A read whose connection went with it lists nothing: readThenShow tells the loss once.
    WindowReads::readThenShow(window, QStringLiteral("the view list"),
                              [this, show = std::move(show), reading](SuperDatabaseClass &db) -> Show {
                                  const QStringList rows = chooserRows(db);
                                  return [this, show, rows, reading] {
                                      if (reading == viewlistreads)
                                          show(rows);
                                  };
                              });
}

void ViewsPage::showChooserRows(const QStringList &rows)
{
    platform::PopupMenu &chooser = PopupMenu6();
    chooser.DeleteAllRows();
    chooser.AddRows(rows);
    for (int row = 0; row < chooser.ListCount(); ++row)
        if (platform::holdsUndecodedBytes(chooser.List(row)))
            chooser.setRowShown(row, platform::shownText(chooser.List(row)));
    chooser.setListIndex(0);
}

void ViewsPage::Canvas21_Action(FooterBarCanvas &) { loadViews(); }

void ViewsPage::PopupMenu6_Change(platform::PopupMenu &sender)
{
    const QString name = sender.Text();
    if (name.compare(kPlaceholder, Qt::CaseInsensitive) == 0 || sender.ListIndex() < 0) {
        window.EditField5().setText(QString());
        clearViewResult(*this);
        ++viewrungeneration; // a run still going belongs to a view no longer shown
        ChasingArrows3().setVisible(false);
        return;
    }
    if (showLater(name))
        return;
    if (!window.mySuperDb)
        return;
    const QString statement = QStringLiteral("select sql from sqlite_master where type = 'view' and name = ") +
                              platform::quoteLiteral(name);
    const auto definition = [statement](SuperDatabaseClass &db) {
        const platform::cubesql::CubeSQLExpectedColumns expected(QStringList{QStringLiteral("sql")});
        return db.SQLSelect(statement);
    };
    if (!FacadeRead::offUiThread(window)) {
        showDefinition(definition(*window.mySuperDb));
        return;
    }
    // A server's reply is awaited on a task; it is shown if the view is still the one chosen.
    auto row = std::make_shared<platform::RecordSetRef>();
    auto failure = std::make_shared<QString>();
    const uint64_t generation = ++viewrungeneration;
    ChasingArrows3().setVisible(true);
    FacadeRead::start(
        window,
        [row, failure, definition](SuperDatabaseClass &db) {
            *row = definition(db);
            *failure = FacadeRead::lastFailure(db);
        },
        [this, row, failure, name, generation](MainWindowBase &owner, const QString &fault) {
            if (generation != viewrungeneration)
                return;
            ChasingArrows3().setVisible(false);
            // A read that failed, or whose connection went with it, shows nothing of the view.
            if (const QString failed = FacadeRead::failureOf(owner, fault, *failure); !failed.isEmpty()) {
                if (failed != platform::cubesql::outOfStep().message)
                    platform::ui().MsgBox(QStringLiteral("Unable to read the view from the server: ") + failed);
                return;
            }
            if (PopupMenu6().Text() == name)
                showDefinition(*row);
        });
}

void ViewsPage::showDefinition(const platform::RecordSetRef &row)
{
    if (!row || row->BOF() || row->EOF_())
        return;
    const std::optional<QString> select =
        ViewValueFormat::selectOfView(platform::storedText(row->IdxField(1).NativeValue()));
    if (!select) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("This VIEW does not seem to be formatted correctly..."));
        return;
    }
    window.EditField5().setText(*select);
    ShowAView();
}

// While a query holds the connection the view chosen shows once it has ended; until then the
// page shows nothing of another view, and its arrows turn.
bool ViewsPage::showLater(const QString &name)
{
    const bool waits = AfterTheQuery::waits(window, window.mySuperDb, QStringLiteral("view shown"), [this, name] {
        ChasingArrows3().setVisible(false);
        if (PopupMenu6().Text() == name)
            PopupMenu6_Change(PopupMenu6());
    });
    if (waits) {
        window.EditField5().setText(QString());
        clearViewResult(*this);
        ++viewrungeneration;
        ChasingArrows3().setVisible(true);
    }
    return waits;
}

void ViewsPage::ShowAView()
{
    clearViewResult(*this);
    const QString text = window.EditField5().Text();
    if (text.trimmed().isEmpty()) {
        platform::ui().Beep();
        return;
    }
    if (!window.myrealdb) {
        platform::ui().MsgBox(QStringLiteral("We are not connected to a database..."));
        return;
    }
    ChasingArrows3().setVisible(true);
    ChasingArrows3().Refresh();
    auto thread = std::make_shared<ShowViewThreadRB>();
    SVPreemptiveTask = thread;
    thread->parentwindow = &window;
    thread->database = window.mySuperDb;
    thread->querystring = text;
    // The list was emptied above: the rows' share of the memory budget is taken from here on.
    thread->rowmaker = std::make_shared<QueryRowMaker>(CompletionTimerThreadRB::getencoding(encodingName(window)),
                                                       Prefsmodule::BooleanFieldFormat);
    auto timer = std::make_shared<SHOWVIEWCOMPLETIONTIMER>();
    timer->Constructor(thread);
    timer->setPeriod(SHOWVIEWCOMPLETIONTIMER::pollMilliseconds); // rows are shown as they arrive
    timer->rowmaker = thread->rowmaker;
    SVTaskTimer = timer;
    timer->parentwindow = &window;
    timer->generation = ++viewrungeneration;
    timer->querystartmicro = platform::Microseconds();
    ++window.runningtasks;
    thread->Run();
    timer->running = true;
    timer->setEnabled(true);
}

// Fits each column to its heading and cells, off the interface thread.
void ViewsPage::setl6colstonaturalwidths() { ListBox6().FitColumnsToContents(); }
