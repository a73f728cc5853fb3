// The rows a close must not lose: the content grid's and the field grid's
// edited row. Each is written back before the window asks about an open
// transaction, so that the row is part of what the user commits or rolls back.
// A row that cannot be written is never dropped silently.
#include "core/Module1.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Quitting.h"

#include <cstdio>
#include <functional>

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
} // namespace

bool TABLEBROWSER::settlePendingRowsBeforeClose()
{
    const bool settled = settleRow(*this, Contentlistbox(), QStringLiteral("row"),
                                   [this](int64_t row) {
                                       MainWindowPage *content = pageAt(MainWindowPage::Content);
                                       return !content || content->writeEditedRow(row);
                                   }) &&
                         settleRow(*this, Listbox4(), QStringLiteral("field"), [this](int64_t row) {
                             MainWindowPage *structure = pageAt(MainWindowPage::Structure);
                             return structure && structure->writeEditedRowBeforeClose(row);
                         });
    if (!settled && platform::Quitting::SessionEnding()) {
        std::fprintf(stderr,
                     "QuorSQLite: the session ended with an edited row of %s that could not be saved; it was "
                     "dropped.\n",
                     qPrintable(Title()));
        std::fflush(stderr);
    } else if (!settled) {
        windowclosing = false;
    }
    return settled;
}
