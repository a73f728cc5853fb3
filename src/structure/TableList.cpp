// The table list of the Structure page and the table choosers of the Content and Triggers
// pages, refilled together from the database's table names; the list's selection shows a
// table's structure, its painting draws the heading band and the table icons, and its footer
// button refreshes it.
#include "controls/FooterBarCanvas.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/StoredText.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"
#include "resources/Pictures.h"
#include "structure/TableListPaint.h"
#include "structure/VirtualTableRule.h"
#include "schema/StructuralTasks.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <algorithm>

namespace {
platform::RecordSetRef tableNames(SuperDatabaseClass &db, bool onServer)
{
    if (onServer)
        return db.SQLSelect(QStringLiteral("SHOW TABLES"));
    return db.tableschema();
}

// Each name as SQLite stores it, every byte kept: the lists hand it back to SQLite as it is.
QStringList sortedNames(platform::RecordSet &names)
{
    QStringList result;
    for (names.MoveFirst(); !names.EOF_(); names.MoveNext())
        result << platform::storedText(names.IdxField(1).NativeValue());
    std::stable_sort(result.begin(), result.end());
    return result;
}

// The names with each shadow table moved to just after the virtual table that keeps it.
QStringList groupedUnderOwners(const QStringList &names, const QHash<QString, QString> &owners)
{
    QStringList result;
    QHash<QString, QStringList> shadows;
    for (const QString &name : names)
        if (owners.contains(name))
            shadows[owners.value(name)] << name;
    for (const QString &name : names) {
        if (owners.contains(name) && names.contains(owners.value(name)))
            continue;
        result << name << shadows.value(name);
    }
    return result;
}

// The filter left on a table chosen again after its refill; "View All" when that table is gone.
// A filter on "View All" or on no choice stays as the refill leaves it.
void chooseAgain(platform::PopupMenu &filter, const QString &table)
{
    if (table.isEmpty() || table == QLatin1String("View All"))
        return;
    int row = 0;
    for (int item = 0; item < filter.ListCount(); ++item)
        if (filter.List(item) == table)
            row = item;
    filter.setListIndex(row);
}
} // namespace

platform::Listbox &StructurePage::ListBox5() const
{
    return window.ControlAs<platform::Listbox>(QStringLiteral("ListBox5"));
}

void StructurePage::bindTableListHandlers()
{
    platform::Listbox &list = window.ListBox3();
    list.setRowHeight(TableListPaint::rowHeight);
    list.setMultipleSelection(true);
    // The area below the last row shows the same band colour as the table rows.
    QWidget *viewport = list.tree()->viewport();
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Base, TableListPaint::bandColour);
    viewport->setPalette(palette);
    viewport->setAutoFillBackground(true);
    list.Change = platform::Bind(this, &StructurePage::ListBox3_Change);
    list.CellBackgroundPaint = platform::Bind(this, &StructurePage::ListBox3_CellBackgroundPaint);
    list.CellTextPaint = platform::Bind(this, &StructurePage::ListBox3_CellTextPaint);
}

MainWindowPage::Read StructurePage::readTableNames()
{
    const bool onServer = window.AMConnectedtoServer;
    const uint64_t reading = ++tablenamereads;
    return [this, onServer, reading](SuperDatabaseClass &db) -> Show {
        platform::RecordSetRef names = tableNames(db, onServer);
        const QString failure = names ? QString() : db.errormessage();
        return [this, names, failure, reading] {
            // A later read's names come after these, or have come already.
            if (reading == tablenamereads)
                showTableNames(names, failure);
        };
    };
}

void StructurePage::showTableNames(const platform::RecordSetRef &names, const QString &failure)
{
    if (!names) {
        // A file's list cannot fail but with the file; a server's can, and is then told.
        if (window.AMConnectedtoServer) {
            platform::ui().MsgBox(QStringLiteral("Unable to get the table list from the server: ") + failure);
            window.showserverconnectionlost();
        }
        return;
    }
    auto &tableChooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    auto *triggerFilter = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu8")));
    auto &tableList = window.ListBox3();
    // The table on show is shown again from the file, as its schema now stands: a change made
    // elsewhere (the SQL page, another window) leaves no emptied grid under old counts.
    const QString chosen =
        tableList.ListIndex() >= TableListPaint::firstTableRow ? tableList.Cell(tableList.ListIndex(), 1) : QString();
    const QString filtered = triggerFilter ? triggerFilter->Text() : QString();
    tableChooser.DeleteAllRows();
    if (triggerFilter) {
        triggerFilter->DeleteAllRows();
        triggerFilter->AddRow(QStringLiteral("View All"));
    }
    tableList.DeleteAllRows();
    tableList.AddRow(QStringLiteral("TABLES"));
    tableList.AddRow(QString());
    window.Listbox4().deleteallrows();
    if (auto *indexList = dynamic_cast<platform::Listbox *>(window.FindControl(QStringLiteral("ListBox5"))))
        indexList->DeleteAllRows();
    if (names->RecordCount() == 0)
        return;
    tableChooser.AddRow(QStringLiteral("Table Name"));
    // A server's tables are listed as they are; a file's virtual tables are marked, with their
    // shadow tables under them.
    VirtualTableRule::Marks marks = window.AMConnectedtoServer ? VirtualTableRule::Marks{}
                                                               : VirtualTableRule::marksOf(*window.mySuperDb);
    const QStringList ordered = groupedUnderOwners(sortedNames(*names), marks.owner);
    tablemarks = std::move(marks);
    const VirtualTableRule::Marks &shown = tablemarks;
    for (const QString &name : ordered) {
        tableChooser.AddRow(name);
        // Typing a name's start reaches the tables a user edits before those SQLite keeps for
        // a virtual table (notes_fts_config for "notes").
        if (shown.owner.contains(name))
            tableChooser.setRowComesLast(tableChooser.ListCount() - 1, true);
        // The Content page's chooser marks them as the list does.
        if (shown.text.contains(name) || platform::holdsUndecodedBytes(name))
            tableChooser.setRowShown(tableChooser.ListCount() - 1,
                                     platform::shownText(VirtualTableRule::markedName(shown, name)),
                                     VirtualTableRule::indentOf(shown, name));
        if (triggerFilter) {
            triggerFilter->AddRow(name);
            if (platform::holdsUndecodedBytes(name))
                triggerFilter->setRowShown(triggerFilter->ListCount() - 1, platform::shownText(name));
        }
        tableList.AddRow(QStringList{QString(), name});
    }
    tableList.setCell(0, 0, TableListPaint::countedHeading(tableList.ListCount() - 2));
    tableChooser.setListIndex(0);
    fitTableListToNames();
    if (triggerFilter)
        chooseAgain(*triggerFilter, filtered);
    // The counts of a table that was on show go with it (it is shown again below where it is still
    // there); with none on show the headings stay as they are.
    if (!chosen.isEmpty()) {
        resetidentitycounts();
        selectandshowtable(chosen);
    }
}

void StructurePage::fitTableListToNames()
{
    platform::Listbox &list = window.ListBox3();
    QTreeWidget *tree = list.tree();
    QFont font = tree->font();
    if (list.TextSize() > 0)
        font.setPixelSize(qRound(list.TextSize()));
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int row = TableListPaint::firstTableRow; row < list.ListCount(); ++row) {
        const QString name = list.Cell(row, 1);
        const QString shown = VirtualTableRule::markedName(tablemarks, name);
        widest = std::max(widest, VirtualTableRule::indentOf(tablemarks, name) + metrics.horizontalAdvance(shown));
        if (QTreeWidgetItem *item = tree->topLevelItem(row))
            for (int column = 0; column < tree->columnCount(); ++column)
                item->setToolTip(column, shown);
    }
    // The name's column starts after the icon's; the margins at both its ends and the scroll
    // bar a long list shows take the rest.
    constexpr int kMargins = 12;
    const int needed = tree->columnWidth(0) + widest + kMargins +
                       tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int limit = std::max(list.Width(), window.Width() / 3);
    const int width = std::min(needed, limit);
    if (width <= list.Width())
        return;
    Canvas581().setLeft(width - Canvas581().Width());
    Canvas581_MovedSplitter(Canvas581(), width - list.Width());
}

// Shows the structure of the table chosen in the list. A pending new field row goes into the
// table shown until now before the display changes; while a rename runs, the display is only
// emptied (the rename's completion shows the chosen table).
void StructurePage::ListBox3_Change(platform::Listbox &sender)
{
    if (sender.ListIndex() == -1) {
        Canvas35().Refresh();
        return;
    }
    if (platform::StrEq(sender.Cell(sender.ListIndex(), 1), window.Listbox4().title))
        return;
    if (StructuralTasks::of(window).structaddingrow)
        rendernewcolumn();
    window.Listbox4().deleteallrows();
    ListBox5().DeleteAllRows();
    if (!StructuralTasks::of(window).changingbinarytablename && sender.ListIndex() != -1)
        choosetable(sender.Cell(sender.ListIndex(), 1));
    Canvas35().Refresh();
}

bool StructurePage::ListBox3_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column)
{
    if (row < TableListPaint::firstTableRow) {
        if (sender.ListCount() == 0)
            return false;
        TableListPaint::paintHeadingPiece(g, sender.Cell(0, 0), row, column, sender.Column(0));
        return true;
    }
    const bool exists = row < sender.ListCount();
    TableListPaint::paintTableCell(g, exists && sender.Selected(row), exists && column == 0);
    return true;
}

// The list would draw the name in its palette's colour; the name is drawn here instead, in
// white on a selected row and grey while the window is inactive.
bool StructurePage::ListBox3_CellTextPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column, int x,
                                           int y)
{
    if (row < TableListPaint::firstTableRow)
        return true;
    g.ForeColor = TableListPaint::nameColour(sender.Selected(row), window.iaminactive);
    g.TextSize = sender.TextSize();
    // A virtual table shows its kind beside its name; its shadow tables stand indented under it.
    const QString name = sender.Cell(row, column);
    const int indent = VirtualTableRule::indentOf(tablemarks, name);
    g.DrawString(platform::shownText(column == 1 ? VirtualTableRule::markedName(tablemarks, name) : name), x + indent,
                 y, g.Width() - 2 * x - indent, true);
    return true;
}

void StructurePage::Canvas161_Action(FooterBarCanvas &sender)
{
    const bool hasDatabase = window.AMConnectedtoServer ? bool(window.myServerdb) : bool(window.myrealdb);
    if (!hasDatabase)
        return;
    if (StructuralTasks::of(window).structaddingrow) {
        // The pending field row is dropped, not added to its table.
        if (window.Listbox4().listcount() > 0)
            window.Listbox4().removerow(window.Listbox4().listcount() - 1);
        StructuralTasks::of(window).structaddingrow = false;
    }
    sender.setBackdrop(refreshtablesdown());
    sender.Refresh();
    window.Listbox4().deleteallrows();
    ListBox5().DeleteAllRows();
    resetidentitycounts();              // the emptied grids show no count
    window.ListBox3().setListIndex(-1); // a refresh starts from no table chosen
    window.propagatetablenames();
    sender.setBackdrop(refreshtables());
    sender.Refresh();
}

int64_t StructurePage::counttables()
{
    platform::Listbox &list = window.ListBox3();
    int64_t count = 0;
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.Selected(row))
            ++count;
    return count;
}

void StructurePage::resetidentitycounts()
{
    platform::Listbox &list = window.ListBox3();
    list.setCell(0, 0, TableListPaint::countedHeading(list.ListCount() - 2));
    StaticText14().setText(QStringLiteral("FIELDS"));
    StaticText15().setText(QStringLiteral("INDEXES"));
}

bool StructurePage::checkforrelationshipstable()
{
    platform::RecordSetRef tables = window.mySuperDb->SQLSelect(QStringLiteral("show tables like 'relationships'"));
    return tables && tables->RecordCount() > 0;
}
