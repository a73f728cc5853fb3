#pragma once
// What the content load shares of one window between the Content page that starts it, its
// task and completion here, the query page's run (the load stamps) and the editors (the row
// identity): the latest load's task pair, its generation and stamps, and how a grid row finds
// its stored row.
#include "mainwindow/WindowPart.h"
#include "contentrows/ContentWriteRule.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class ContentlistboxThreadRB;
class CONTENTCOMPLETIONTIMER;

class ContentLoadState : public WindowPart {
public:
    explicit ContentLoadState(MainWindowBase &window) : window(window) {}
    static ContentLoadState &of(MainWindowBase &window) { return WindowPart::of<ContentLoadState>(window); }

    MainWindowBase &window;

    // The content load, run as a background task. Called by the content loader with the
    // finished statement ("Select rowid,* from ..."): disables the content page's load
    // buttons, runs the statement on a task thread and fills Contentlistbox when it ends.
    // A load started while an earlier one runs makes the earlier one stale: its query is
    // interrupted and its result dropped.
    void startcontentload(const QString &statement);
    // The pair of the latest content load (none before the first).
    std::shared_ptr<ContentlistboxThreadRB> CLPreemptiveTask;
    std::shared_ptr<CONTENTCOMPLETIONTIMER> CLTaskTimer;
    // Counts content loads; a completion whose number is not the latest is stale.
    uint64_t contentloadgeneration = 0;
    // Microsecond clock stamps of the latest content load: its start (stamped by the content
    // loader), the query on the task thread, the filling of the grid and the end.
    double superstartmicro = 0;
    double querystartmicrosecs = 0;
    double queryendmicrosecs = 0;
    double displaystartmicrosecs = 0;
    double displayendmicrosecs = 0;
    double superendmicro = 0;
    // Written by the content column model: grid column 0 holds the hidden row id.
    bool weneedtherowid = false;
    // How a content row finds its stored row: the expression the content statement selects
    // first (its value lands in the grid's row-id cell), and the expression the writers of
    // edited, duplicated and deleted rows compare with that value. An empty
    // contentrowidentity means the shown table has no row identity: its content is
    // read-only, and nothing may update or delete its rows.
    QString contentrowidselect = QStringLiteral("rowid");
    QString contentrowidentity = QStringLiteral("rowid");
    bool contentreadonly() const { return contentrowidentity.isEmpty(); }
    // The shown table's write rule: whether its rows may be written (every content write is
    // refused with its words when not), how a write finds its row, and whether a write must be
    // read back because SQLite may have made more or less of it than was sent.
    ContentWriteRule contentwriterule;
};
