#include "mainwindow/SchemaVersionWatch.h"

#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/MainWindowPage.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"

namespace {
// The Content page's chosen table chosen again once the lists are refilled, its grid loaded
// again when it had rows, so that it shows the table's columns as they now are.
void chooseTableAgain(MainWindowBase &window, const QString &table, bool hadRows)
{
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    if (!chooser || table.isEmpty())
        return;
    for (int row = 1; row < chooser->ListCount(); ++row)
        if (chooser->List(row) == table) {
            chooser->setListIndex(row);
            if (hadRows && window.PushButton3().Enabled())
                window.PushButton3().Push();
            return;
        }
}
} // namespace

int64_t SchemaVersionWatch::read() const
{
    SuperDatabaseClass *db = window.mySuperDb.get();
    if (!db || window.AMConnectedtoServer || !window.windowopen || window.windowclosing || db->queryRunning() ||
        window.runningtasks > 0)
        return -1;
    const platform::RecordSetRef version = db->SQLSelect(QStringLiteral("PRAGMA schema_version"));
    if (!version || version->EOF_() || db->errorcode() != 0)
        return -1;
    return version->IdxField(1).IntegerValue();
}

void SchemaVersionWatch::subscribe()
{
    const QString key = window.myrealdb && !window.AMConnectedtoServer
                            ? FileChangeNotice::fileKey(window.myrealdb->DatabaseFile)
                            : QString();
    const std::shared_ptr<SQLiteDatabaseClass> database = key.isEmpty() ? nullptr : window.myrealdb;
    if (key == file && database == hooked.lock())
        return;
    if (key != file) {
        notices.reset();
        seen = -1;
    }
    file = key;
    hooked = database;
    if (key.isEmpty())
        return;
    // Every statement of the window's that changes the schema, whatever door sent it, is told
    // here; the watch follows it once the door is done (once for a run of them).
    database->SchemaChanged = [teller = teller] { teller->tell(); };
    if (notices.active())
        return;
    notices = FileChangeNotice::subscribe(key, [this](const FileChangeNotice::Notice &notice) {
        if (notice.kind == FileChangeNotice::Kind::Schema && notice.sender != &window)
            shown();
    });
}

SchemaVersionWatch::SchemaVersionWatch(MainWindowBase &window)
    : window(window), teller(std::make_shared<ChangeTeller>(window))
{
}

SchemaVersionWatch::~SchemaVersionWatch()
{
    const std::lock_guard lock(teller->mutex);
    teller->window = nullptr;
}

// Any thread: the first change of a run posts the window's follow-up to its event loop, where
// the door that made it has finished.
void SchemaVersionWatch::ChangeTeller::tell()
{
    const std::lock_guard lock(mutex);
    if (!window || pending.exchange(true))
        return;
    MainWindowBase *target = window;
    QMetaObject::invokeMethod(
        target,
        [this, target] {
            pending = false;
            SchemaVersionWatch::of(*target).changedHere();
        },
        Qt::QueuedConnection);
}

void SchemaVersionWatch::shown()
{
    subscribe();
    // A row being edited would be lost to the lists' refill: it is followed at a later show.
    if (window.Listbox4().recordwasedited || window.Contentlistbox().recordwasedited)
        return;
    const int64_t version = read();
    if (version < 0)
        return;
    const bool moved = seen >= 0 && version != seen;
    seen = version;
    if (moved)
        follow();
}

void SchemaVersionWatch::changedHere()
{
    subscribe();
    const int64_t version = read();
    if (version < 0 || version == seen)
        return;
    const bool known = seen >= 0;
    seen = version;
    // The Structure page and the SQL page follow their own changes; the others read theirs.
    if (known)
        for (int tab : {MainWindowPage::Views, MainWindowPage::Triggers})
            if (MainWindowPage *page = window.pageAt(tab))
                page->schemaChangedElsewhere();
    FileChangeNotice::schemaChanged(file, &window);
}

void SchemaVersionWatch::follow()
{
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    const QString table = chooser && chooser->ListIndex() > 0 ? chooser->Text() : QString();
    const bool hadRows = window.Contentlistbox().listcount() > 0;
    MainWindowBase &target = window;
    window.propagatetablenames([&target, table, hadRows] { chooseTableAgain(target, table, hadRows); });
    for (int tab = 0; tab < MainWindowPage::TabCount; ++tab)
        if (MainWindowPage *page = window.pageAt(tab); page && tab != MainWindowPage::Structure)
            page->schemaChangedElsewhere();
}
