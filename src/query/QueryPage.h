#pragma once
// The SQL Query page of a main window: the query editor's tabs, Back/Forward record and text
// size, Run Query with its batch task and result list, the favourites and history popups, and
// the footer (sum rows, fit the column widths). The window owns one per window; code of this
// folder reaches it through of().
#include "mainwindow/MainWindowPage.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class FieldSchemaClass;
class FooterBarCanvas;
class ResultListbox;
class SPECIALQUERYCOMPLETIONTIMER;
class SpecialQueryThreadRB;
class TabControlCanvas;
namespace platform {
class Graphics;
class Label;
class PopupMenu;
class ProgressWheel;
class TextArea;
} // namespace platform

class QueryPage : public MainWindowPage {
public:
    explicit QueryPage(MainWindowBase &window) : window(window) {}
    // The Query page of `window`; NilObjectException when the window was made without one.
    static QueryPage &of(const MainWindowBase &window);

    // A statement longer than this in all, or with a longer line, is kept whole in the editor and
    // shown by its start (laid out, it would stall the window), and is not kept in the history.
    static constexpr qsizetype kLongStatementCharacters = 200000;
    static constexpr qsizetype kLongStatementLine = 10000;

    // The window the page belongs to: its database, its clocks and its controls.
    MainWindowBase &window;

    void controlsCreated() override;
    // The history and favourites popups are filled from the preferences for a newly opened database.
    void databaseOpened() override;
    // The page chosen by key, menu, toolbar or tab: typing goes into the editor.
    void shown() override;

    // The page's controls, found by name. The query editor (EditField2) stays the window's: the
    // Edit menu and the preferences' text size act on it; so does the splitter under it
    // (SpecialQuerySplitter), which the window's resizing moves.
    ResultListbox &ListBox2() const;                 // Query: query result rows
    platform::PopupMenu &PopupMenu4() const;         // Query: favourite queries
    platform::PopupMenu &PopupMenu5() const;         // Query: query history
    platform::Label &StaticText4() const;            // Query: query error line
    platform::Label &StaticText5() const;            // Query: query row count and times
    FooterBarCanvas &runquerybutton() const;         // Query: Run Query
    FooterBarCanvas &Canvas65() const;               // Query: query text larger
    FooterBarCanvas &Canvas66() const;               // Query: query text smaller
    FooterBarCanvas &Canvas67() const;               // Query: Forward in query undo list
    FooterBarCanvas &Canvas68() const;               // Query: Back in query undo list
    FooterBarCanvas &Canvas69() const;               // Query: footer filler
    FooterBarCanvas &Canvas70() const;               // Query: Sum Rows
    FooterBarCanvas &Canvas701() const;              // Query: Resize column widths
    FooterBarCanvas &Canvas39() const;               // Query: Add another custom query tab
    FooterBarCanvas &Canvas391() const;              // Query: Clear All query tabs
    platform::ProgressWheel &ChasingArrows2() const; // Query: busy wheel
    TabControlCanvas &TabControlCanvas1() const;     // Query: query editor tabs

    // Binds the result list's and the two popups' handlers (once, when the editor opens).
    void bindQueryPageHandlers();
    // The current batch task and its completion timer; replaced by each Run Query.
    std::shared_ptr<SpecialQueryThreadRB> SQPreemptivetask;
    std::shared_ptr<SPECIALQUERYCOMPLETIONTIMER> SQPTaskTimer;
    // The column model of the last query result that had records; column c is element c + 1.
    std::shared_ptr<FieldSchemaClass> squeryfieldschema;
    // The query editor's recorded texts (newest first, at most 31), the Back/Forward position
    // and the flag that keeps the next editor change from being recorded.
    QStringList customqueryundos;
    int64_t customqueryundoindex = 0;
    bool dontaddundo = false;
    // Puts a run query text, any key in it replaced by a mark, at the top of the history and its
    // popup; True when it was new (the preferences file is then written).
    bool recordQueryInHistory(const QString &text);
    // Fill the history and favourites popups from the preferences.
    void loadlast20();
    void loadqueryfavorites();

    // The editor's bar and the footer.
    void runquerybutton_Action(FooterBarCanvas &sender);
    void Canvas65_Action(FooterBarCanvas &sender);
    void Canvas66_Action(FooterBarCanvas &sender);
    void Canvas67_Action(FooterBarCanvas &sender);
    void Canvas68_Action(FooterBarCanvas &sender);
    void SpecialQuerySplitter_MovedSplitter(FooterBarCanvas &sender, int64_t delta);
    void Canvas70_Action(FooterBarCanvas &sender);
    void Canvas701_Action(FooterBarCanvas &sender);
    void Canvas39_Action(FooterBarCanvas &sender);
    void Canvas391_Action(FooterBarCanvas &sender);
    // The editor's tabs and the editor's events.
    void TabControlCanvas1_Change(TabControlCanvas &sender);
    void EditField2_GotFocus(platform::TextArea &sender);
    void EditField2_TextChange(platform::TextArea &sender);
    void EditField2_Open(platform::TextArea &sender);
    void EditField2_MouseEnter(platform::TextArea &sender);
    void EditField2_MouseExit(platform::TextArea &sender);
    bool EditField2_KeyDown(platform::TextArea &sender, const QString &key);
    // The result list's handlers.
    bool ListBox2_CellBackgroundPaint(ResultListbox &sender, platform::Graphics &g, int row, int column);
    bool ListBox2_CellTextPaint(ResultListbox &sender, platform::Graphics &g, int row, int column, int x, int y);
    bool ListBox2_CellClick(ResultListbox &sender, int row, int column, int x, int y);
    void ListBox2_DoubleClick(ResultListbox &sender);
    // The favourites and history popups.
    void PopupMenu4_Change(platform::PopupMenu &sender);
    void PopupMenu5_Change(platform::PopupMenu &sender);
};
