#pragma once
// The Triggers page of a main window: the trigger list, its table filter and the footer's
// refresh, add and drop buttons. The window owns one per window; code of this folder reaches
// it through of().
#include "mainwindow/MainWindowPage.h"
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>

#include <vector>

class FooterBarCanvas;
class SuperDatabaseClass;
struct ReferenceRemoval;
struct SchemaObjectText;
class ViewEditorListbox;
namespace platform {
class Graphics;
class Listbox;
class PopupMenu;
} // namespace platform

class TriggersPage : public MainWindowPage {
public:
    explicit TriggersPage(MainWindowBase &window) : window(window) {}
    // The Triggers page of `window`; NilObjectException when the window was made without one.
    static TriggersPage &of(const MainWindowBase &window);

    // The window the page belongs to: its database and its controls.
    MainWindowBase &window;

    void controlsCreated() override;
    // The list shows every trigger of a newly opened database.
    void databaseOpened() override;
    // A server's trigger list is read on the opening's task, then shown.
    Read readForOpening() override;
    // Triggers made or dropped elsewhere (the query page, a table's rebuild) are listed on arrival.
    void shown() override;

    // The trigger list (Table, Trigger Name, SQL), its table filter and the footer, found by name.
    ViewEditorListbox &ListBox1() const;     // Triggers: trigger list
    platform::PopupMenu &PopupMenu8() const; // Triggers: trigger list's table filter
    FooterBarCanvas &Canvas37() const;       // Triggers: Refresh Triggers
    FooterBarCanvas &Canvas371() const;      // Triggers: Add a Trigger
    FooterBarCanvas &Canvas372() const;      // Triggers: Delete Trigger
    FooterBarCanvas &Canvas373() const;      // Triggers: footer filler

    // The row of the trigger list clicked last; the double click shows that row's SQL.
    int fklastclickedrow = 0;
    // Whether the trigger list's and filter's handlers have been bound.
    bool triggerspagebound = false;
    // Binds the trigger list's and the filter's handlers (once; safe to call again).
    void bindTriggersPageHandlers();
    // Reloads the list: every trigger for "View All", else those of the named table.
    void loadforeignkeys(const QString &table);
    // The triggers of `table` ("View All": every table's) read through `db`, on any thread.
    static platform::RecordSetRef readTriggers(SuperDatabaseClass &db, const QString &table);
    // Refills the trigger list with what was read.
    void showTriggers(const platform::RecordSetRef &triggers);
    // The filter: reloads the list for the chosen table or "View All" (beeps without a file).
    void PopupMenu8_Change(platform::PopupMenu &sender);
    // The trigger list's events: remembers the clicked cell, shows the SQL, stripes the rows.
    bool ListBox1_CellClick(platform::Listbox &sender, int row, int column, int x, int y);
    void ListBox1_DoubleClick(platform::Listbox &sender);
    bool ListBox1_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column);
    // The footer: reload the list, offer the two editors, drop the selected triggers.
    void Canvas37_Action(FooterBarCanvas &sender);
    void Canvas371_Action(FooterBarCanvas &sender);
    void Canvas372_Action(FooterBarCanvas &sender);
    // Drops the triggers of the selected rows in one savepoint: all of them or, on a failure,
    // none (the message names the trigger that failed). True when they were dropped.
    bool dropselectedtriggers();
    // The tables whose foreign-key tool reference goes with the `dropped` triggers (name and
    // table each): those keys lose their last trigger.
    std::vector<ReferenceRemoval> referencesDroppedWith(const std::vector<SchemaObjectText> &dropped) const;
    // Drops the triggers and takes the references off their tables in the one table rebuild,
    // all in its savepoint: all of it or, on a failure, nothing (the message says why).
    bool dropWithReferences(const std::vector<SchemaObjectText> &dropped,
                            const std::vector<ReferenceRemoval> &removals);
};
