// The two picture buttons above the field grid: "View reserved words" and "Show Create Table".
// Both act on the release of the mouse button and show their text read-only in the viewer sheet.
#include "mainwindow/MainWindowBase.h"

#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "editors/tableviewereditor1.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"
#include "resources/Pictures.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "structure/StructureText.h"

// Pressing either button swaps in its pressed picture; releasing it fills the viewer sheet and
// puts the normal picture back. The reserved words are built on the spot, while the create text
// goes through StructureReads::then: one lambda queries the facade into a CreateTextRead, which
// showCreateText then turns into the sheet. Both paths use the same shared tableviewereditor1, so
// each sets the controls it relies on before showing it.
bool StructurePage::Canvas48_MouseDown(platform::Canvas &sender, int, int)
{
    sender.setBackdrop(reservedwordsdown());
    return true;
}

void StructurePage::Canvas48_Paint(platform::Canvas &, platform::Graphics &g)
{
    g.DrawPicture(window.iaminactive ? reservedwordsinactive() : reservedwords(), 0, 0);
}

void StructurePage::Canvas48_MouseUp(platform::Canvas &sender, int, int)
{
    try {
        const QString words = StructureText::reservedWordsText();
        window.editlistbox = nullptr;
        Module1::pwindow = &window;
        // The sheet is shared with Show Create Table, so its buttons, text and read-only state are
        // set here on each use and not taken as left by the last one.
        tableviewereditor1 &sheet = tableviewereditor1::Shared();
        sheet.PushButton3().setVisible(false);
        sheet.PushButton4().setVisible(false);
        sheet.showeditfield();
        sheet.EditField1().setText(words);
        sheet.EditField1().setReadOnly(true);
        sheet.StaticText1().setText(StructureText::reservedWordsCaption());
        sheet.StaticText1().setVisible(true);
        sheet.resetwindowheight();
        sheet.ShowWithin(&window);
        sender.setBackdrop(reservedwords());
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("reservedwordsmouseup Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("reservedwordsmouseup Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("reservedwordsmouseup Type Mismatch"));
    } catch (const platform::RuntimeException &) {
    }
}

bool StructurePage::Canvas35_MouseDown(platform::Canvas &sender, int, int)
{
    sender.setBackdrop(showcreatetabledown());
    return true;
}

void StructurePage::Canvas35_Paint(platform::Canvas &, platform::Graphics &g)
{
    g.DrawPicture(window.iaminactive ? showcreatetableinactive() : showcreatetable(), 0, 0);
}

namespace {
// What Show Create Table reads: whether the read answered at all, and the table's stored text.
struct CreateTextRead {
    // Together the two fields tell three results apart: false with no text is a failed query, true
    // with no text is a query that found no row, and true with text is a table to show.
    bool answered = false;
    std::optional<QString> sql;
};

void showCreateText(MainWindowBase &window, const CreateTextRead &found)
{
    if (found.answered)
        Module1::pwindow = &window;
    // Without a text no sheet opens, whether the query failed or found no row.
    if (found.sql) {
        const QString text = StructureText::layoutCreateStatement(*found.sql);
        window.editlistbox = nullptr;
        tableviewereditor1 &sheet = tableviewereditor1::Shared();
        sheet.PushButton3().setVisible(false);
        sheet.PushButton4().setVisible(false);
        sheet.showeditfield();
        sheet.EditField1().setText(text);
        sheet.EditField1().setReadOnly(true);
        sheet.resetwindowheight();
        sheet.ShowWithin(&window);
    }
    // Stands outside the test above so that the button is released for every result, also when no
    // sheet was shown.
    StructurePage::of(window).Canvas35().setBackdrop(showcreatetable());
}
} // namespace

// The table's text is read as StructureReads reads (on a server, on the window's read task);
// the button shows pressed until it is shown.
void StructurePage::Canvas35_MouseUp(platform::Canvas &sender, int, int)
{
    const int row = window.ListBox3().ListIndex();
    if (row == -1) {
        sender.setBackdrop(showcreatetable());
        return;
    }
    // The name is taken from the list before the read starts and captured by value, since on a
    // server the lambda runs on the read task and must not touch the list.
    const QString table = window.ListBox3().Cell(row, 1);
    StructureReads::then(
        window,
        [table](SuperDatabaseClass &db) {
            CreateTextRead found;
            platform::RecordSetRef rs = db.SQLSelect(StructureText::createStatementQuery(table));
            // A null record set means the query failed; an empty one still counts as answered.
            found.answered = bool(rs);
            if (rs && rs->RecordCount() > 0) {
                rs->MoveFirst();
                found.sql = rs->IdxField(1).StringValue();
            }
            return found;
        },
        showCreateText,
        [](MainWindowBase &owner) { StructurePage::of(owner).Canvas35().setBackdrop(showcreatetable()); });
}
