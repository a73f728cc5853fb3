// The Content page follows the file's change notice: when another door of this window (the SQL
// page, an import) or another window on the same file changed the rows of the shown table, the
// grid reads its rows again, keeping its search and place. The page's own writes send the
// notice with their write part as the sender, and show their outcome themselves; a table rebuild
// of this window sends it with the window as the sender, and the window shows the rebuilt
// table once the rebuild has ended.
#include "content/ContentPage.h"

#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PopupMenu.h"
#include "recordwrites/RecordWrites.h"

namespace {

QString shownTable(const MainWindowBase &window)
{
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    return chooser ? chooser->Text() : QString();
}

} // namespace

void ContentPage::databaseOpened()
{
    filenotices.reset();
    // A server has no hook to say what a write changed: its windows keep today's behaviour.
    if (window.AMConnectedtoServer || !window.myrealdb)
        return;
    filenotices = FileChangeNotice::subscribe(FileChangeNotice::fileKey(window.myrealdb->DatabaseFile),
                                              [this](const FileChangeNotice::Notice &n) { followFileNotice(n); });
}

void ContentPage::followFileNotice(const FileChangeNotice::Notice &notice)
{
    if (notice.kind != FileChangeNotice::Kind::Rows || window.windowclosing || window.AMConnectedtoServer)
        return;
    RecordWrites &writes = RecordWrites::of(window);
    if (notice.sender == &writes || notice.sender == &window || !window.myrealdb ||
        FileChangeNotice::fileKey(window.myrealdb->DatabaseFile) != notice.file)
        return;
    const QString table = shownTable(window);
    if (table.isEmpty() || !notice.tables.contains(table, Qt::CaseInsensitive))
        return;
    writes.rereadshownrowslater();
}
