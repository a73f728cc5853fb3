#pragma once
// The Views page of a main window: the view chooser, the view's SELECT, the run of it on a
// task with its result list, and the footer (add, duplicate, delete, sums, column widths).
// The window owns one per window; code of this folder reaches it through of().
#include "mainwindow/MainWindowPage.h"
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class FieldSchemaClass;
class FooterBarCanvas;
class SuperDatabaseClass;
class SHOWVIEWCOMPLETIONTIMER;
class ShowViewThreadRB;
class ResultListbox;
namespace platform {
class Graphics;
class Label;
class Listbox;
class PopupMenu;
class ProgressWheel;
class TextArea;
} // namespace platform

class ViewsPage : public MainWindowPage {
public:
    explicit ViewsPage(MainWindowBase &window) : window(window) {}
    // The Views page of `window`; NilObjectException when the window was made without one.
    static ViewsPage &of(const MainWindowBase &window);

    // The window the page belongs to: its database and its controls.
    MainWindowBase &window;

    void controlsCreated() override;
    // The chooser lists the views of a newly opened database, and again after a rollback.
    void databaseOpened() override;
    // A server's view list is read on the opening's task, then shown.
    Read readForOpening() override;
    void rolledBack() override;
    // A view made or dropped on the Query page shows in the chooser at once; the view shown
    // stays chosen while it exists.
    void schemaChangedElsewhere() override;

    // The page's controls, found by name. The view SQL editor (EditField5) and the splitter
    // under it (Canvas62) stay the window's: its resizing moves them.
    platform::PopupMenu &PopupMenu6() const;         // Views: view chooser
    ResultListbox &ListBox6() const;                 // Views: view result rows
    platform::Label &StaticText6() const;            // Views: view record count and times
    platform::Label &StaticText25() const;           // Views: view error line
    platform::ProgressWheel &ChasingArrows3() const; // Views: busy wheel
    FooterBarCanvas &Canvas21() const;               // Views: Reload Views
    FooterBarCanvas &Canvas60() const;               // Views: view SQL text smaller
    FooterBarCanvas &Canvas61() const;               // Views: view SQL text larger
    FooterBarCanvas &Canvas632() const;              // Views: Duplicate View
    FooterBarCanvas &Canvas633() const;              // Views: footer filler
    FooterBarCanvas &Canvas634() const;              // Views: Sum Rows
    FooterBarCanvas &Canvas63() const;               // Views: Add View
    FooterBarCanvas &Canvas631() const;              // Views: Delete View
    FooterBarCanvas &Canvas635() const;              // Views: Resize column widths
    FooterBarCanvas &Canvas64() const;               // Views: footer filler

    // Binds the page's handlers and the content page's "new view from query" button.
    void bindViewsPageHandlers();
    // Refills the chooser with the database's views under "Select View" and selects that.
    void loadViews();
    // The chooser's rows read through `db` (on any thread): the placeholder, then the views by name.
    static QStringList chooserRows(SuperDatabaseClass &db);
    // Reads the chooser's rows and hands them to `show`: in place on a file, on a task on a server.
    void readViews(std::function<void(const QStringList &rows)> show);
    // Counts the view list's reads, so that only the latest one's rows are shown.
    uint64_t viewlistreads = 0;
    // Refills the chooser with `rows` and selects the placeholder.
    void showChooserRows(const QStringList &rows);
    // The view chooser: picks a view, shows its SELECT and runs it.
    void PopupMenu6_Change(platform::PopupMenu &sender);
    // "Reload Views": reads the view list again.
    void Canvas21_Action(FooterBarCanvas &sender);
    // The smaller and larger "A": the view SQL one point smaller or larger.
    void Canvas60_Action(FooterBarCanvas &sender);
    void Canvas61_Action(FooterBarCanvas &sender);
    // The splitter between the view SQL and the result rows.
    void Canvas62_MovedSplitter(FooterBarCanvas &sender, int64_t delta);
    // The footer: duplicate, sum rows, add, delete, fit the column widths.
    void Canvas632_Action(FooterBarCanvas &sender);
    void Canvas634_Action(FooterBarCanvas &sender);
    void Canvas63_Action(FooterBarCanvas &sender);
    void Canvas631_Action(FooterBarCanvas &sender);
    void Canvas635_Action(FooterBarCanvas &sender);
    // The view SQL editor's events.
    void EditField5_GotFocus(platform::TextArea &sender);
    void EditField5_TextChange(platform::TextArea &sender);
    void EditField5_Open(platform::TextArea &sender);
    void EditField5_MouseEnter(platform::TextArea &sender);
    void EditField5_MouseExit(platform::TextArea &sender);
    // Runs the text of EditField5 as a view query on a task; the completion fills ListBox6.
    void ShowAView();
    // True when the choice of the view `name` waits for a running query (it is made again
    // once the query has ended, if the chooser still shows it).
    bool showLater(const QString &name);
    // Shows the view whose stored definition `row` holds (nothing when none was read).
    void showDefinition(const platform::RecordSetRef &row);
    // Fits the result list's columns to their headings and cells (measured off the UI thread).
    void setl6colstonaturalwidths();
    // The result list's events: painting, sums in the totals row, the cell viewer.
    bool ListBox6_CellBackgroundPaint(ResultListbox &sender, platform::Graphics &g, int row, int column);
    bool ListBox6_CellTextPaint(ResultListbox &sender, platform::Graphics &g, int row, int column, int x, int y);
    bool ListBox6_CellClick(ResultListbox &sender, int row, int column, int x, int y);
    void ListBox6_DoubleClick(ResultListbox &sender);
    // Whether a result column sorts by its numbers (a heading click), by its column model.
    bool isNumericColumn(int column) const;
    // Whether a result column is drawn from the right, by the rule of every page.
    bool alignsRight(int column) const;
    // The content page's button that turns the last content query into a new view.
    void Canvas531111_Action(FooterBarCanvas &sender); // Content: new view from the last query
    void Canvas531111_Open(FooterBarCanvas &sender);
    // The pair of the latest view run (none before the first).
    std::shared_ptr<ShowViewThreadRB> SVPreemptiveTask;
    std::shared_ptr<SHOWVIEWCOMPLETIONTIMER> SVTaskTimer;
    // Counts view runs; the completion of a run that a newer one replaced is skipped.
    uint64_t viewrungeneration = 0;
    // The column model of the last view result that had rows (element c + 1 is list column c).
    std::shared_ptr<FieldSchemaClass> VIEWfieldschema;
};
