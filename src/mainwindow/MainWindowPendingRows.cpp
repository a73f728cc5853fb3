// The rows a close must not lose: the content grid's and the field grid's
// edited row. Each is written back before the window asks about an open
// transaction, so that the row is part of what the user commits or rolls back.
// A row that cannot be written is never dropped silently. On a server each row's write waits for
// its reply on the window's task, the window kept open meanwhile, and the close goes on once it
// has ended (to the next row's write, then the rest of the close), so that another window's
// slower reply never holds this close.
#include "core/Module1.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Quitting.h"

#include <QtCore/QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {
enum class FailedRowChoice { Retry, Discard };

// Asks what to do with a row that could not be written. Discard is the
// confirming button and must be chosen on purpose: Return, Escape and the close
// box answer Retry, which loses nothing.
FailedRowChoice askAboutFailedRow(TABLEBROWSER &window, const QString &what)
{
    GeneralApprovalSheet question;
    question.StaticText1().setText(QStringLiteral("The edited %1 could not be saved.\n\nRetry saves it again and keeps "
                                                  "this window open if that fails too. Discard closes the window "
                                                  "without its changes.")
                                       .arg(what));
    question.PushButton1().setCaption(QStringLiteral("Discard"));
    question.PushButton2().setCaption(QStringLiteral("Retry"));
    question.DestroysData();
    question.ShowModalWithin(&window);
    const bool discard = Module1::modalresponse;
    Module1::modalresponse = false;
    return discard ? FailedRowChoice::Discard : FailedRowChoice::Retry;
}

// Writes the grid's edited row back; true when nothing is left pending
// (written, or dropped by the user's choice).
bool settleRow(TABLEBROWSER &window, listboxcanvasClass &grid, const QString &what,
               const std::function<bool(int64_t)> &write)
{
    if (!grid.recordwasedited)
        return true;
    if (!write(grid.editrow)) {
        if (askAboutFailedRow(window, what) == FailedRowChoice::Retry && !write(grid.editrow))
            return false;
    }
    // Written or discarded: nothing of this row is pending any more.
    grid.recordwasedited = false;
    return true;
}

// Nobody can answer at the end of a session: the row that could not be saved is dropped, and
// said where a session's output goes.
void tellRowDroppedAtSessionEnd(const QString &title)
{
    std::fprintf(stderr,
                 "QuorSQLite: the session ended with an edited row of %s that could not be saved; it was "
                 "dropped.\n",
                 qPrintable(title));
    std::fflush(stderr);
}
} // namespace

bool TABLEBROWSER::settlePendingRowsBeforeClose()
{
    const bool settled = settleRow(*this, Contentlistbox(), QStringLiteral("row"),
                                   [this](int64_t row) {
                                       MainWindowPage *content = pageAt(MainWindowPage::Content);
                                       return !content || content->writeEditedRowBeforeClose(row);
                                   }) &&
                         settleRow(*this, Listbox4(), QStringLiteral("field"), [this](int64_t row) {
                             MainWindowPage *structure = pageAt(MainWindowPage::Structure);
                             return structure && structure->writeEditedRowBeforeClose(row);
                         });
    if (!settled && platform::Quitting::SessionEnding())
        tellRowDroppedAtSessionEnd(Title());
    else if (!settled)
        windowclosing = false;
    return settled;
}

namespace {
// The grids whose edited row a close writes, in the order it writes them, and what the question
// about a row that failed calls it.
struct ClosingRow {
    MainWindowPage::Tab page;
    const char *what;
};
constexpr ClosingRow kClosingRows[] = {{MainWindowPage::Content, "row"}, {MainWindowPage::Structure, "field"}};

QString closingRowWhat(MainWindowPage::Tab page)
{
    for (const ClosingRow &row : kClosingRows)
        if (row.page == page)
            return QString::fromLatin1(row.what);
    return QStringLiteral("row");
}
} // namespace

listboxcanvasClass &TABLEBROWSER::closingRowGrid(MainWindowPage::Tab page) const
{
    return page == MainWindowPage::Structure ? Listbox4() : Contentlistbox();
}

TABLEBROWSER::CloseStep TABLEBROWSER::writeEditedRowThenClose()
{
    // The end of a session cannot wait: its rows are settled in place, as they always were.
    if (!mySuperDb || platform::Quitting::SessionEnding())
        return CloseStep::GoesOn;
    const bool server = AMConnectedtoServer;
    for (const ClosingRow &pending : kClosingRows) {
        if (!closingRowGrid(pending.page).recordwasedited)
            continue;
        // A local file answers the content row at once: it is written in place, before the
        // field row. The field row's change runs as a rebuild on a task on a file too, so the
        // close waits for its end there as well.
        if (!server && pending.page == MainWindowPage::Content) {
            if (!settleRow(*this, Contentlistbox(), QString::fromLatin1(pending.what), [this](int64_t row) {
                    MainWindowPage *content = pageAt(MainWindowPage::Content);
                    return !content || content->writeEditedRowBeforeClose(row);
                })) {
                windowclosing = false;
                return CloseStep::StaysOpen;
            }
            continue;
        }
        const bool wasClosing = windowclosing;
        const CloseStep step = writeRowBeforeClose(pending.page, false, platform::Quitting::Requests());
        // Ended without a reply to wait for: the close goes on to the next row here, or the
        // window stays.
        if (step == CloseStep::GoesOn) {
            windowclosing = wasClosing;
            continue;
        }
        if (step == CloseStep::StaysOpen)
            windowclosing = false;
        return step;
    }
    return CloseStep::GoesOn;
}

// The write's steps run on the window's task; the window stays open while they run as while
// any task runs (ClosesOnceWorkEnds), and the close goes on when the last of them ends
// (TaskEnded) if the row is settled by then: the close then writes the next pending row, if
// any. A write that ends at once tells its outcome here.
TABLEBROWSER::CloseStep TABLEBROWSER::writeRowBeforeClose(MainWindowPage::Tab page, bool retried, unsigned quits)
{
    const int64_t row = closingRowGrid(page).editrow;
    auto returned = std::make_shared<bool>(false);
    auto atOnce = std::make_shared<std::optional<MainWindowPage::ClosingWrite>>();
    MainWindowPage *writer = pageAt(page);
    const bool started = writer && writer->writeEditedRowThenClose(row, [=, this](MainWindowPage::ClosingWrite ended) {
        if (!*returned) {
            *atOnce = ended;
            return;
        }
        closingRowEnded(closingRowWritten(page, ended, retried, quits));
    });
    *returned = true;
    if (!started) {
        // Nothing to write it on a task with (a window made on its own): written in place.
        if (!retried)
            return CloseStep::GoesOn;
        *atOnce = !writer || writer->writeEditedRowBeforeClose(row) ? MainWindowPage::ClosingWrite::Written
                                                                    : MainWindowPage::ClosingWrite::KeptAsTyped;
    }
    if (atOnce->has_value())
        return closingRowWritten(page, **atOnce, retried, quits);
    closingRowWrite_ = true;
    return CloseStep::Waits;
}

// The close once a write that waited has ended: it stays open, waits for the write the user's
// Retry started, or goes on, once the tasks still running have ended.
void TABLEBROWSER::closingRowEnded(CloseStep step)
{
    if (step == CloseStep::Waits)
        return; // written again after the user's Retry
    closingRowWrite_ = false;
    if (step == CloseStep::StaysOpen) {
        windowclosing = false;
        if (busyWindow_) {
            busyWindow_->Close();
            busyWindow_ = nullptr;
        }
        return;
    }
    windowclosing = true;
    // The write's own task ends after this and closes the window; should none be running any
    // more, the close goes on from the event loop.
    if (runningtasks == 0)
        QTimer::singleShot(0, this, [this] {
            if (!IsClosed() && runningtasks == 0)
                Close();
        });
}

// What a close does with the outcome of its row's write: a written row lets it go on; a row
// kept as typed asks whether to retry or discard it, as the in-place close asks (a retry that
// fails too keeps the window); a failure already told, with nothing left to retry, or a cut
// reply keeps the window, the latter shown as no longer connected. A quit that gave the write
// up, or the end of a session, takes the row with it, said where their output goes.
TABLEBROWSER::CloseStep TABLEBROWSER::closingRowWritten(MainWindowPage::Tab page, MainWindowPage::ClosingWrite ended,
                                                        bool retried, unsigned quits)
{
    listboxcanvasClass &grid = closingRowGrid(page);
    if (ended == MainWindowPage::ClosingWrite::Written) {
        grid.recordwasedited = false;
        return CloseStep::GoesOn;
    }
    const auto givenUpByQuit = [this, quits] {
        const bool lost = AMConnectedtoServer && myServerdb && !myServerdb->IsConnected();
        return platform::Quitting::Requests() != quits && (lost || platform::Quitting::AnswersBoxes());
    };
    const auto dropped = [this, &grid] {
        if (platform::Quitting::SessionEnding()) {
            tellRowDroppedAtSessionEnd(Title());
        } else {
            std::fprintf(stderr,
                         "QuorSQLite: the quit gave up the write of an edited row of %s: whether the server "
                         "holds it is unknown.\n",
                         qPrintable(Title()));
            std::fflush(stderr);
        }
        showserverconnectionlost();
        grid.recordwasedited = false;
        return CloseStep::GoesOn;
    };
    if (platform::Quitting::SessionEnding() || givenUpByQuit())
        return dropped();
    if (showserverconnectionlost() || retried || ended == MainWindowPage::ClosingWrite::Failed)
        return CloseStep::StaysOpen;
    const FailedRowChoice choice = askAboutFailedRow(*this, closingRowWhat(page));
    // A quit or the session's end that came meanwhile answered the question for nobody.
    if (platform::Quitting::SessionEnding() || givenUpByQuit())
        return dropped();
    if (choice == FailedRowChoice::Discard) {
        grid.recordwasedited = false;
        return CloseStep::GoesOn;
    }
    return writeRowBeforeClose(page, true, quits);
}
