/*
 * Asks about each leftover record in turn and, on Yes, opens its file and places the statements as
 * text in that window's SQL Query page. The window may appear only later, so a single-shot timer
 * keeps looking for it until it is found or the wait runs out.
 */
#include "app/RecoveryOffer.h"

#include "app/App.h"
#include "core/RecoveryLeftover.h"
#include "core/RecoveryRecord.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/system/FolderItem.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <memory>

namespace {

// How long the opened file's window may take to appear (a key prompt may be answered first).
constexpr int kWindowWaitMs = 120000;
// At 50 ms a look, the 120000 ms wait allows at most about 2400 looks.
constexpr int kLookAgainMs = 50;

QString question(const RecoveryLeftover &left)
{
    const bool one = left.statements.size() == 1;
    return left.message() +
           QStringLiteral("\n\nPut %1 into the SQL Query page of that file? Nothing is run. Yes opens the file with %2 "
                          "there; No forgets %2; Cancel keeps %2 to be offered at the next start.")
               .arg(one ? QStringLiteral("it") : QStringLiteral("them"),
                    one ? QStringLiteral("it") : QStringLiteral("them"));
}

MainWindowBase *windowOf(App &app, const QString &file)
{
    // A window without a database is skipped, since it has no file path to compare.
    for (MainWindowBase *window : app.mainWindows())
        if (window->mySuperDb && QFileInfo(window->mySuperDb->Databasefile().NativePath()) == QFileInfo(file))
            return window;
    return nullptr;
}

// Once the file's window is there: its SQL Query page shows the statements, not run.
void fillWhenOpen(QPointer<App> app, QString file, QString sql, std::shared_ptr<QElapsedTimer> since)
{
    if (!app)
        return;
    if (MainWindowBase *window = windowOf(*app, file)) {
        window->HandleMenuItem(QStringLiteral("TabQuery"));
        window->EditField2().setText(sql);
        return;
    }
    // The timer is bound to the application object, so a pending look is dropped when that object
    // is destroyed.
    if (since->elapsed() < kWindowWaitMs)
        QTimer::singleShot(kLookAgainMs, app, [=] { fillWhenOpen(app, file, sql, since); });
}

} // namespace

void RecoveryOffer::tellLeftovers(App &app)
{
    for (const RecoveryLeftover &left : RecoveryLeftover::findAll(RecoveryRecord::folder())) {
        switch (platform::ui().Ask(question(left), 3)) {
        case platform::MsgBoxAnswer::Yes:
            left.forget();
            putIntoQueryPage(app, left);
            break;
        case platform::MsgBoxAnswer::No: left.forget(); break;
        // Other answers leave the record in place.
        default: break;
        }
    }
}

void RecoveryOffer::putIntoQueryPage(App &app, const RecoveryLeftover &left)
{
    const platform::FolderItem file(left.file);
    if (!file.Exists()) {
        // The record is already forgotten here, so the box itself shows the statements.
        platform::ui().MsgBox(QStringLiteral("The file %1 is no longer there. These statements were for it:\n\n%2")
                                  .arg(left.file, left.sqlText()));
        return;
    }
    if (!windowOf(app, left.file))
        app.Event_OpenDocument(file);
    // All the looks share this one clock, so rescheduling does not extend the wait.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    // The first look happens at once, which serves a file that was already open.
    fillWhenOpen(&app, left.file, left.sqlText(), since);
}
