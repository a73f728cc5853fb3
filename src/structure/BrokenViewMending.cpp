// A rename refused for a view that no longer works (BrokenViewRefusal): the view is tried on its
// own first, since a change that would break a view is refused in the same words and is told
// as it is. A view still broken is named with what it misses, and the user may drop it (in the
// window's manual transaction where one is due, as every schema change of the page) or read its
// text in the viewer sheet to mend it. The reads and the drop go as StructureReads sends them.
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "editors/tableviewereditor1.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"
#include "structure/BrokenViewRefusal.h"
#include "structure/ChoiceSheet.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "structure/StructureText.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace {
// What the view's own trial gave: whether it fails now, and its stored text.
struct ViewTrial {
    bool broken = false;
    QString sql;
};

ViewTrial tryView(SuperDatabaseClass &db, const QString &view)
{
    ViewTrial trial;
    const platform::RecordSetRef rs = db.SQLSelect(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ") + platform::quoteLiteral(view));
    if (!rs || rs->EOF_())
        return trial;
    trial.sql = rs->IdxField(1).StringValue();
    trial.broken =
        !db.SQLSelect(QStringLiteral("SELECT * FROM ") + platform::quoteIdentifier(view) + QStringLiteral(" LIMIT 0"));
    return trial;
}

void showViewText(MainWindowBase &window, const BrokenViewRefusal &refusal, const QString &sql)
{
    Module1::pwindow = &window;
    window.editlistbox = nullptr;
    tableviewereditor1 &sheet = tableviewereditor1::Shared();
    sheet.PushButton3().setVisible(false);
    sheet.PushButton4().setVisible(false);
    sheet.showeditfield();
    sheet.EditField1().setText(StructureText::layoutCreateStatement(sql));
    sheet.EditField1().setReadOnly(true);
    sheet.StaticText1().setText(QStringLiteral("The view ") + refusal.view + QStringLiteral(": ") + refusal.reason);
    sheet.StaticText1().setVisible(true);
    sheet.resetwindowheight();
    sheet.ShowWithin(&window);
}

void dropView(MainWindowBase &window, const QString &view)
{
    StructureReads::afterBegin(window, [view](MainWindowBase &owner, const StructureReads::Outcome &begun) {
        if (!begun.ok()) {
            platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + begun.message);
            return;
        }
        StructureReads::then(
            owner,
            [view](SuperDatabaseClass &db) {
                db.SQLExecute(QStringLiteral("DROP VIEW ") + platform::quoteIdentifier(view));
                return StructureReads::Outcome::of(db);
            },
            [](MainWindowBase &, const StructureReads::Outcome &dropped) {
                if (!dropped.ok())
                    platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + dropped.message);
            });
    });
}

void askAboutView(MainWindowBase &window, const BrokenViewRefusal &refusal, const QString &sql)
{
    Module1::pwindow = &window;
    ChoiceSheet sheet(QStringLiteral("Drop View"), QStringLiteral("Show View"));
    sheet.StaticText1().setText(platform::shownText(refusal.question()));
    sheet.DestroysData();
    sheet.ShowModal();
    const ChoiceSheet::Choice choice = ChoiceSheet::answered();
    Module1::modalresponse = false;
    if (choice == ChoiceSheet::Choice::First)
        dropView(window, refusal.view);
    else if (choice == ChoiceSheet::Choice::Second)
        showViewText(window, refusal, sql);
}
} // namespace

bool StructurePage::tellBrokenViewRefusal(const QString &failure)
{
    const std::optional<BrokenViewRefusal> refusal = BrokenViewRefusal::in(failure);
    if (!refusal || !window.mySuperDb)
        return false;
    StructureReads::then(
        window, [view = refusal->view](SuperDatabaseClass &db) { return tryView(db, view); },
        [refusal = *refusal, failure](MainWindowBase &owner, const ViewTrial &trial) {
            if (!trial.broken) {
                platform::ui().MsgBox(platform::shownText(failure));
                return;
            }
            // Asked once the completion that reports it has ended, so that the next change may start.
            QPointer<MainWindowBase> target(&owner);
            QTimer::singleShot(0, &owner, [target, refusal, sql = trial.sql] {
                if (target)
                    askAboutView(*target, refusal, sql);
            });
        });
    return true;
}
