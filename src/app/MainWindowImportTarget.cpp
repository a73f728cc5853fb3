#include "app/MainWindowImportTarget.h"

#include "core/Module1.h"
#include "editors/CellEditorText.h"
#include "editors/tableviewereditor1.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/ManualTransaction.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"

MainWindowImportTarget::MainWindowImportTarget(MainWindowBase &window) : window_(&window) {}

platform::Window *MainWindowImportTarget::window() const { return window_.data(); }

std::shared_ptr<SuperDatabaseClass> MainWindowImportTarget::database() const
{
    return window_ ? window_->mySuperDb : nullptr;
}

void MainWindowImportTarget::workStarted()
{
    if (window_)
        ++window_->runningtasks;
}

void MainWindowImportTarget::workEnded()
{
    if (window_)
        window_->TaskEnded();
}

bool MainWindowImportTarget::openTransaction() { return window_ && ManualTransaction::open(*window_); }

void MainWindowImportTarget::transactionEnded()
{
    if (window_ && window_->INTRANSACTION())
        window_->setINTRANSACTION(false);
}

// The viewer edits no cell here: it shows the text of the window it was opened from.
void MainWindowImportTarget::showText(const QString &text)
{
    MainWindowBase *main = window_.data();
    Module1::pwindow = main;
    if (!main)
        return;
    main->editlistbox = nullptr;
    main->editlistboxRB = nullptr;
    tableviewereditor1 &viewer = tableviewereditor1::Shared();
    viewer.EditField1().setText(text);
    // The error lines are no picture: the picture view is offered only for a Base64 JPEG.
    viewer.PushButton4().setVisible(!CellEditorText::jpegFromBase64(text).isNull());
    viewer.ShowWithin(main);
}
