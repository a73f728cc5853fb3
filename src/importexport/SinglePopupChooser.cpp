/*
 * Builds the form from the layout table its subclass passes in, then fills the popup when the form
 * opens and turns a button press into an answer. The layout only positions things and sets two
 * switches; the behaviour is shared. Module1::pwindow has to name the main window before the form
 * opens, because the rows are copied at that moment. Both buttons and the keyboard end in the same
 * two action methods.
 */
#include "importexport/SinglePopupChooser.h"

#include "core/Module1.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UI.h"

// The layout is kept by reference, so the table must outlive the form. The controls are made here,
// before a subclass's constructor calls Open().
SinglePopupChooser::SinglePopupChooser(const FormLayout &layout) : layout_(layout)
{
    applyFrame(layout_.frame);
    setResizeable(false);
    CreateControls();
}

void SinglePopupChooser::CreateControls()
{
    auto &prompt =
        newPromptLabel(QStringLiteral("StaticText1"), layout_.staticText1, QStringLiteral("Select a table to export:"));
    prompt.setMultiline(false);
    prompt.setTextSize(11);
    prompt.setLocks(true, true, false, false);
    // The accessors below find controls by these name strings, so a name changed here must be
    // changed there too.
    auto &popup = NewControl<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    const ControlPlace &place = layout_.popupMenu1;
    popup.setBounds(place.left, place.top, place.width, place.height);
    popup.TabIndex = place.tabIndex;
    popup.setTextSize(11);
    auto &ok = newButton(QStringLiteral("PushButton1"), layout_.pushButton1, QStringLiteral("OK"));
    ok.Action = platform::Bind(this, &SinglePopupChooser::PushButton1_Action);
    auto &cancel = newButton(QStringLiteral("PushButton2"), layout_.pushButton2, QStringLiteral("Cancel"));
    cancel.Action = platform::Bind(this, &SinglePopupChooser::PushButton2_Action);
    applyTabOrder();
}

platform::Label &SinglePopupChooser::StaticText1() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText1"));
}
platform::PopupMenu &SinglePopupChooser::PopupMenu1() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
}
platform::PushButton &SinglePopupChooser::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &SinglePopupChooser::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}

// With no main window the form still opens, but its popup stays empty unless the caller adds rows.
void SinglePopupChooser::Event_Open()
{
    parentwindow = Module1::pwindow;
    if (!parentwindow)
        return;
    if (layout_.placesOverMainWindow)
        PlaceOver(*parentwindow);
    copyMainWindowTables();
}

// Row 0 of the main window's table popup is its "Table Name" placeholder.
void SinglePopupChooser::copyMainWindowTables()
{
    auto &source = parentwindow->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    const int n = source.ListCount();
    // With only the placeholder, or no row at all, nothing is copied or selected.
    if (n <= 1)
        return;
    for (int i = 1; i < n; ++i)
        PopupMenu1().AddRow(source.List(i));
    // Without a table chosen in the window, the first one: the popup never opens empty.
    const bool windowTable = layout_.choosesMainWindowTable && source.ListIndex() >= 1;
    // Skipping the placeholder shifts each row up by one: row 3 in the window is row 2 here.
    PopupMenu1().setListIndex(windowTable ? source.ListIndex() - 1 : 0);
}

void SinglePopupChooser::PushButton1_Action(platform::PushButton &)
{
    // An empty text counts as no choice, and returning before answerAndClose keeps the form open
    // for another try.
    const QString chosen = PopupMenu1().Text();
    if (chosen.isEmpty()) {
        platform::ui().MsgBox(QStringLiteral("Please select a table or hit cancel."));
        return;
    }
    DialogAnswer answer;
    answer.modalresponse = true;
    answer.writesText = true;
    answer.dialoguetext = chosen;
    answerAndClose(answer);
}

void SinglePopupChooser::PushButton2_Action(platform::PushButton &) { answerAndClose(cancelAnswer()); }

// Keys push the real buttons, so the check for an empty choice applies to Return as well.
bool SinglePopupChooser::Event_KeyDown(const QString &key)
{
    if (isEscape(key))
        PushButton2().Push();
    else if (isReturnOrEnter(key))
        PushButton1().Push();
    return false;
}
