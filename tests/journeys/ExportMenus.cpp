// The export step of the journeys (Journey::exportThroughMenu), beside the table of the menus it
// goes through.
#include "journeys/ExportMenus.h"

#include "journeys/Journey.h"
#include "mainwindow/TABLEBROWSER.h"

#include <QtWidgets/QDialog>

bool Journey::exportThroughMenu(TABLEBROWSER &window, const QString &submenu, const QString &format,
                                const QString &target, bool chooser, const std::function<void(QDialog *)> &options)
{
    if (chooser)
        answerNextDialog(QString(), QStringLiteral("OK")); // the table shown, as the chooser proposes
    ui().saveFiles.push_back(target);
    if (!target.isEmpty()) {
        if (options)
            ui().dialogActions.push_back([options](QDialog *dialog) {
                options(dialog);
                pressButton(dialog, QStringLiteral("Okay"));
            });
        else
            answerNextDialog(QString(), QStringLiteral("Okay"));
        ui().dialogActions.push_back([](QDialog *) {}); // the progress sheet, left to run
    }
    menu(window, {QStringLiteral("File"), QStringLiteral("Export"), submenu, format});
    // The chain runs inside the menu's command: the sheet closes once its writer has told the
    // outcome. Answers still queued mean a window of the chain never came.
    const bool closed = waitFor([&] { return !modalDialog() && ui().dialogActions.empty(); }, 10000);
    settle(300);
    return closed;
}
