/*
 * Drives an import from file to finished display. The whole file is read and split into statements
 * first, then SqlDumpImport runs them while its callbacks move the progress bar and ask about
 * cancelling. Success and cancellation end quietly; a failure offers the user the error text in
 * the shared table viewer. The question's answer travels through Module1::modalresponse, so it is
 * read as soon as the dialog is done.
 */
#include "importexport/SqlDumpImportRun.h"

#include "controls/CrossplatProgressBar.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalModal.h"
#include "editors/tableviewereditor1.h"
#include "importexport/SqlDumpImport.h"
#include "importexport/SqlDumpText.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/text/TextInputStream.h"
#include "platform/ui/UI.h"

#include <QtWidgets/QApplication>

#include <optional>

namespace {

// No value means the file could not be opened, which differs from a file that yields an empty list
// of statements.
std::optional<QStringList> readStatements(const platform::FolderItem &file)
{
    platform::TextInputStream stream;
    if (!stream.Open(file))
        return std::nullopt;
    const QString text = stream.ReadAll();
    stream.Close();
    return SqlDumpText::statements(text);
}

void showMainWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto *main = qobject_cast<MainWindowBase *>(*it); main && main->IsOpen() && !main->IsClosed()) {
            main->setVisible(true);
            main->repaint();
        }
}

// The viewer is one shared instance, so the list links of this window and of the viewer's previous
// one are cleared before it shows plain error text.
void showErrorList(MainWindowBase &window, const QString &errors)
{
    window.editlistbox = nullptr;
    window.editlistboxRB = nullptr;
    Module1::pwindow = &window;
    tableviewereditor1 &viewer = tableviewereditor1::Shared();
    if (viewer.parentwindow)
        viewer.parentwindow->editlistbox = nullptr;
    viewer.ShowWithin(&window);
    viewer.EditField1().setText(errors);
}

void offerErrors(MainWindowBase &window, const QString &errors, const SqlDumpImportRun::Display &display)
{
    {
        GeneralApprovalModal question;
        question.StaticText1().setText(QStringLiteral("There were errors during import.  Nothing was imported."));
        question.PushButton1().setCaption(QStringLiteral("View Errors"));
        question.parentwindow = &window;
        question.ShowModal();
    }
    // The inner block has already destroyed the question, so it is gone before another window is
    // shown.
    if (!Module1::modalresponse)
        return;
    // The answer is shared state and is reset once used, so that later code doesn't take it for
    // its own.
    Module1::modalresponse = false;
    if (display.showMainWindowsFirst)
        showMainWindows();
    showErrorList(window, errors);
}

void setBar(CrossplatProgressBar &bar, int64_t maximum, int64_t value)
{
    bar.maximum = maximum;
    bar.value = value;
    bar.Refresh();
}

} // namespace

namespace SqlDumpImportRun {

void run(MainWindowBase *window, const std::shared_ptr<platform::FolderItem> &file, const Display &display)
{
    if (!file)
        return;
    if (!window || !window->myrealdb || !window->mySuperDb) {
        platform::ui().MsgBox(QStringLiteral("Please connect to a database first."));
        return;
    }
    display.status.setText(QStringLiteral("Reading file..."));
    display.status.Refresh();
    display.bar.setVisible(true);
    // The number of statements isn't known until the file is read, so the maximum is 0 for now.
    setBar(display.bar, 0, display.bar.value);
    const std::optional<QStringList> statements = readStatements(*file);
    if (!statements) {
        setBar(display.bar, 0, 0);
        platform::ui().MsgBox(QStringLiteral("The dump file could not be read: ") + file->NativePath());
        return;
    }
    // One step per statement: with 40 statements, index 39 brings the bar to 40.
    setBar(display.bar, statements->size(), 0);
    display.status.setText(QStringLiteral("Importing file..."));
    display.status.Refresh();
    SqlDumpImport import;
    import.cancelled = display.cancelled;
    import.progress = [&display](int index, int) { display.bar.value = index + 1;
    display.bar.Refresh();
};
// The callbacks borrow the display by reference, which holds because the import finishes within
// this call.
const SqlDumpImport::Outcome outcome = import.run(*window->mySuperDb, *statements);
setBar(display.bar, display.bar.maximum, 0);
if (outcome.imported || outcome.cancelled)
    return;
// The error label is optional; a display without one passes null.
if (display.errorLabel)
    display.errorLabel->setVisible(true);
// A failed statement is shown with its number, such as "Command # 3: ...". A failed savepoint or a
// dump without its COMMIT has no number, so its message stands alone.
offerErrors(*window, outcome.failedNumber ? outcome.errorEntry() : outcome.message, display);
} // namespace SqlDumpImportRun

} // namespace SqlDumpImportRun
