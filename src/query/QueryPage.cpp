// The Query page object: how the window makes it and reaches it, its hooks and its controls.
#include "query/QueryPage.h"

#include "controls/FooterBarCanvas.h"
#include "controls/TabControlCanvas.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/TextArea.h"
#include "query/QueryPageFactory.h"
#include "query/SPECIALQUERYCOMPLETIONTIMER.h"
#include "query/SpecialQueryThreadRB.h"

// The page holds the window by reference, so it must not outlive it.
std::unique_ptr<MainWindowPage> makeQueryPage(MainWindowBase &window) { return std::make_unique<QueryPage>(window); }

QueryPage &QueryPage::of(const MainWindowBase &window) { return ownedBy<QueryPage>(window, MainWindowPage::Query); }

// Needs the controls to exist, since the accessors used here look them up in the window. The
// handlers are bound to this page and may be called only while it lives.
void QueryPage::controlsCreated()
{
    runquerybutton().Action = platform::Bind(this, &QueryPage::runquerybutton_Action);
    Canvas65().Action = platform::Bind(this, &QueryPage::Canvas65_Action);
    Canvas66().Action = platform::Bind(this, &QueryPage::Canvas66_Action);
    // The recorded texts are newest first, so Forward (Canvas67) lowers customqueryundoindex and
    // Back (Canvas68) raises it: from 0, Back shows element 1.
    Canvas67().Action = platform::Bind(this, &QueryPage::Canvas67_Action);
    Canvas68().Action = platform::Bind(this, &QueryPage::Canvas68_Action);
    window.SpecialQuerySplitter().MovedSplitter = platform::Bind(this, &QueryPage::SpecialQuerySplitter_MovedSplitter);
    Canvas70().Action = platform::Bind(this, &QueryPage::Canvas70_Action);
    Canvas701().Action = platform::Bind(this, &QueryPage::Canvas701_Action);
    // Choosing a tab puts its stored text into the editor; EditField2_TextChange writes each edit
    // back to the current tab's entry.
    TabControlCanvas1().Change = platform::Bind(this, &QueryPage::TabControlCanvas1_Change);
    platform::TextArea &queryText = window.EditField2();
    queryText.GotFocus = platform::Bind(this, &QueryPage::EditField2_GotFocus);
    queryText.TextChange = platform::Bind(this, &QueryPage::EditField2_TextChange);
    queryText.Open = platform::Bind(this, &QueryPage::EditField2_Open);
    queryText.MouseEnter = platform::Bind(this, &QueryPage::EditField2_MouseEnter);
    queryText.MouseExit = platform::Bind(this, &QueryPage::EditField2_MouseExit);
    queryText.KeyDown = platform::Bind(this, &QueryPage::EditField2_KeyDown);
    // SQL is indented with tabs: Tab types one, Ctrl+Tab leaves the editor.
    queryText.setAcceptTabs(true);
    // A statement of megabytes (SQLite takes a billion bytes) is kept whole and shown by its start.
    queryText.setLongTextLimit(kLongStatementCharacters, kLongStatementLine);
    // Canvas39 appends an empty tab; Canvas391 empties the text of every tab but keeps the tabs.
    Canvas39().Action = platform::Bind(this, &QueryPage::Canvas39_Action);
    Canvas391().Action = platform::Bind(this, &QueryPage::Canvas391_Action);
    bindQueryPageHandlers();
}

void QueryPage::databaseOpened()
{
    // Both loaders first cut their popup back to its fixed rows, one for the history and four for
    // the favourites, so opening another database does not list the entries twice.
    loadlast20();
    loadqueryfavorites();
}

// EditField2_GotFocus, when raised by this, notes the editor in window.isfocus.
void QueryPage::shown() { window.EditField2().SetFocus(); }

QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, runquerybutton)
QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, Canvas65)
QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, Canvas66)
QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, Canvas67)
QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, Canvas68)
QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, Canvas69)
QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, Canvas70)
QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, Canvas701)
QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, Canvas39)
QS_PAGE_CONTROL(QueryPage, FooterBarCanvas, Canvas391)
QS_PAGE_CONTROL(QueryPage, platform::ProgressWheel, ChasingArrows2)
QS_PAGE_CONTROL(QueryPage, TabControlCanvas, TabControlCanvas1)
