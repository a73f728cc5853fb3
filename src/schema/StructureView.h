#pragma once
// What the completions of the structural tasks need of the Structure page: showing the
// changed table again, appending the next new field row, telling a refusal for a broken view. The page stands a floor above the
// tasks, so they reach it through this interface, which the window's Structure page object
// implements; the showing itself stays page code, where the page's lists and grid are.
#include "mainwindow/MainWindowPage.h"

#include <QtCore/QString>

#include <functional>

class MainWindowBase;

class StructureView {
public:
    // The Structure page of `window`; NilObjectException when the window was made without one.
    static StructureView &of(const MainWindowBase &window)
    {
        return MainWindowPage::ownedBy<StructureView>(window, MainWindowPage::Structure);
    }

    // Fills the Structure page for one table (fields, foreign keys, indexes).
    virtual void showtable(const QString &table) = 0;
    // Shows `table` again as showtable does, then runs `then` (if any) with the window. On a
    // server the reads come on the window's read task and `then` once the page is filled (not
    // when the window is gone); a local file's, both at once, before this returns.
    virtual void showtableThen(const QString &table, std::function<void(MainWindowBase &)> then) = 0;
    // Appends the pending new field row itself, named newfield, newfield1, ..., its name in the edit cell.
    virtual void appendnewfieldrow() = 0;
    // Tells a change SQLite refused for a view that was already broken (every rename is, while
    // one is in the file) as the page tells it: the view and what it misses named, and its drop
    // or its text offered. False when `failure` names no view; the caller then shows it as it is.
    virtual bool tellBrokenViewRefusal(const QString &failure) = 0;

protected:
    ~StructureView() = default;
};
