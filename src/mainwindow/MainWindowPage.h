#pragma once
// A page of the main window that keeps its state in an object of its own, declared in the
// page's folder. The window owns one per page it was given and calls the hooks below; it never
// sees the page's class, since the pages stand on a floor above it. The page's own files reach
// their object through the typed accessor its class declares (`TriggersPage::of(window)`).
#include <cstdint>
#include <functional>
#include <memory>

class MainWindowBase;
class SuperDatabaseClass;
namespace platform {
class Control;
} // namespace platform

class MainWindowPage {
public:
    // The pages as the page panel numbers them.
    enum Tab { Content = 0, Views = 1, Query = 2, Structure = 3, Triggers = 4, TabCount = 5 };
    // Makes a page object for a window being made; the page finds its controls by name later.
    using Factory = std::function<std::unique_ptr<MainWindowPage>(MainWindowBase &)>;

    virtual ~MainWindowPage() = default;
    // Every control of the window exists: the page binds its handlers.
    virtual void controlsCreated() {}
    // A database was opened into the window: the page fills its lists from it.
    virtual void databaseOpened() {}
    // What shows one read's result on the UI thread, and the read that gives it: for a server
    // the read runs on a task thread, so it touches only the facade it is given and what it
    // captured, never the page.
    using Show = std::function<void()>;
    using Read = std::function<Show(SuperDatabaseClass &)>;
    // The opening's read of the page; databaseOpened is the read and its showing in a row. A
    // page that reads nothing of the database shows itself as databaseOpened does.
    virtual Read readForOpening()
    {
        return [this](SuperDatabaseClass &) -> Show { return [this] { databaseOpened(); }; };
    }
    // The user turned to the page.
    virtual void shown() {}
    // A rollback took back changes while the page was on show (the Content page: on every
    // rollback, as its grid shows the file on every page): the page reads its data again.
    virtual void rolledBack() {}
    // A rollback took back changes while the Query page was on show, whose statements may
    // have changed what this page shows: the page reads its data again.
    virtual void rolledBackElsewhere() {}
    // Statements run on the Query page changed the file's schema: the page's lists of the
    // file's objects follow.
    virtual void schemaChangedElsewhere() {}
    // Writes the page's edited grid row `row` back before the window acts without it (a close,
    // a press beside the grid); false (after the page's own messages) when the write failed.
    virtual bool writeEditedRow(int64_t /*row*/) { return true; }
    // A press of the window that writes the page's edited row `row` before it goes on claims its
    // event while the write waits for a server, to run again once the row is written: true when
    // it did, and the press does nothing more now (RecordWrites::writeBeforeGoingOn).
    virtual bool writeEditedRowFirst(int64_t /*row*/) { return false; }
    // The same write on the way to a close: a row the file refuses stays pending, as typed, for
    // the window's question whether to retry or discard it.
    virtual bool writeEditedRowBeforeClose(int64_t row) { return writeEditedRow(row); }
    // How a close's write of the page's edited row ended: written (nothing of it pending any
    // more); refused and kept as typed, for the close's question whether to retry or discard
    // it; or failed with its cause told and the grid showing what the database holds again,
    // so that nothing is left to retry.
    enum class ClosingWrite { Written, KeptAsTyped, Failed };
    using ClosingWritten = std::function<void(ClosingWrite)>;
    // The same write on a server without waiting for it in place: its statements run on the
    // window's task, so that each window's reply is handled when it arrives, and `then` is told
    // on the UI thread once it ended (maybe before this returns). False, with nothing started,
    // where the page has no such form: the close then writes the row in place.
    virtual bool writeEditedRowThenClose(int64_t /*row*/, ClosingWritten /*then*/) { return false; }
    // A member of one of the window's control sets was made (row 0's while the window makes its
    // controls, later ones by NewSearchRowMember): the page that owns the set binds its handlers.
    virtual void setMemberMade(platform::Control &) {}
    // File > New Field: the page that edits a table's fields starts a new one.
    virtual void newField() {}
    // The window's server connection went: true when the page keeps its edited row as typed
    // (its grid is then left as it is), to be written once the window is connected again.
    virtual bool keepEditedRowThroughLoss() { return false; }
    // The window is connected again and about to refill its pages from the server (reconnecting),
    // and has refilled them (reconnected): a page that kept a row shows it again.
    virtual void reconnecting() {}
    virtual void reconnected() {}

    // Sets the factory of page `tab` for the windows made from now on (the application does
    // that once, before its first window).
    static void install(Tab tab, Factory factory);
    // The page object of `tab` for a new window; null when no factory was installed.
    static std::unique_ptr<MainWindowPage> make(Tab tab, MainWindowBase &window);

    // The page object `window` owns for `tab`, as the page's own class (its of() calls this);
    // NilObjectException when the window was made without one.
    template <class Page> static Page &ownedBy(const MainWindowBase &window, Tab tab)
    {
        if (auto *page = dynamic_cast<Page *>(at(window, tab)))
            return *page;
        throwNoPage();
    }

private:
    static MainWindowPage *at(const MainWindowBase &window, Tab tab);
    [[noreturn]] static void throwNoPage();
};

// Defines the accessor `name()` of a page object `Page` for a control of the window's table: found
// by its name on every call (NilObjectException when missing, IllegalCastException when of
// another class), as the window's own accessors are. The page's file includes MainWindowBase.h.
#define QS_PAGE_CONTROL(Page, Type, name)                                                                              \
    Type &Page::name() const { return window.ControlAs<Type>(QStringLiteral(#name)); }
