// The Content page's load commands: Search, Show All, Last XXX and Get with the row-limit
// box, its paging arrows and the corner square above the grid's scroll bar. None of them
// reads the database: each checks the window, sets what the content loader reads and hands
// the loader a condition and an order.
#include "content/ContentPage.h"
#include "content/SearchCondition.h"
#include "controls/conjunctioncanvas.h"
#include "controls/GreenCheckbox.h"
#include "core/FieldSchemaClass.h"
#include "core/mysqlFieldClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MouseCursor.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/text/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "platform/ui/UpDownArrows.h"
#include "prefs/Prefsmodule.h"
#include "resources/Pictures.h"

#include <cmath>

namespace {
platform::TextField &field(MainWindowBase &window, const char *name)
{
    return window.ControlAs<platform::TextField>(QLatin1String(name));
}

// A row-limit field's text as a whole number; the empty text reads as 0.
int64_t wholeNumber(const QString &text) { return int64_t(std::trunc(platform::Val(text))); }

// The guards every load command starts with: a table chosen (the placeholder counts) ...
bool tableChosen(MainWindowBase &window)
{
    if (window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).ListIndex() != -1)
        return true;
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("Please select a table..."));
    return false;
}

// ... and a database to load from.
bool connected(MainWindowBase &window)
{
    const bool open = window.AMConnectedtoServer ? bool(window.myServerdb) : bool(window.myrealdb);
    if (!open)
        platform::ui().Beep();
    return open;
}

QString orderText(MainWindowBase &window)
{
    return SearchCondition::orderClause(ContentPage::of(window).ORDERPopup().Text());
}

// Show All and Last XXX: every row, or the table cut to the query limit. Like Search, they
// leave the row-limit box as the user set it (only Get reads it), ready for the next Get.
void loadUnfiltered(MainWindowBase &window, bool &request)
{
    if (!tableChosen(window) || !connected(window))
        return;
    request = true;
    // The load reads the stale-columns sign ("danger") before the search is forgotten.
    ContentPage::of(window).loadrecordset(QString(), orderText(window));
    window.Contentlistbox().lastwhere.clear();
}
// The declared type of the shown table's column `name`, as the grid's field schema keeps it.
QString declaredTypeOf(const MainWindowBase &window, const QString &name)
{
    const listboxcanvasClass &grid = window.Contentlistbox();
    if (!grid.myfieldschema)
        return QStringLiteral("TEXT"); // unknown: compared as the quoted text it was typed as
    for (int64_t c = 0; c < grid.columncount && c + 1 <= grid.myfieldschema->idxfield.Ubound(); ++c)
        if (grid.heading[c] == name && grid.myfieldschema->idxfield[c + 1])
            return grid.myfieldschema->idxfield[c + 1]->type;
    return QStringLiteral("TEXT");
}

} // namespace

QString ContentPage::GetParamSearchText()
{
    std::vector<SearchCondition::Row> rows;
    for (int i = 0; i <= parameterub; ++i) {
        platform::PopupMenu *fieldPopup = PopupMenu2(i);
        platform::PopupMenu *operatorPopup = PopupMenu3(i);
        platform::TextField *value = EditField1(i);
        conjunctioncanvas *toggle = conjunction(i);
        if (!fieldPopup || !operatorPopup || !value || !toggle)
            throw platform::NilObjectException();
        // A row without a chosen field takes no part; the field popup shows its placeholder
        // while no table is chosen.
        const QString fieldName = fieldPopup->ListIndex() < 0 ? QString() : fieldPopup->Text();
        rows.push_back({fieldName, operatorPopup->Text(), value->Text(), toggle->text,
                        !fieldName.isEmpty() && SearchCondition::hasNoAffinity(declaredTypeOf(window, fieldName))});
    }
    return SearchCondition::whereClause(rows);
}

void ContentPage::PushButton1_Action(platform::PushButton &)
{
    if (!tableChosen(window) || !connected(window))
        return;
    const QString condition = GetParamSearchText();
    // Set after the load has read the stale-columns sign ("danger") it would overwrite.
    loadrecordset(condition, orderText(window));
    window.Contentlistbox().lastwhere = condition;
}

void ContentPage::PushButton3_Action(platform::PushButton &) { loadUnfiltered(window, gettingall); }

void ContentPage::PushButton5_Action(platform::PushButton &) { loadUnfiltered(window, gettinglastk); }

void ContentPage::PushButton6_Action(platform::PushButton &)
{
    if (!tableChosen(window))
        return;
    const int64_t count = wholeNumber(field(window, "EditField3").Text());
    if (count == 0) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("You must specify a row count for this query."));
        return;
    }
    if (!connected(window))
        return;
    limitingrows = true;
    limitrowamount = count;
    limitrowstart = wholeNumber(field(window, "EditField4").Text());
    const bool withSearch = window.ControlAs<GreenCheckbox>(QStringLiteral("LimitRowsCheckmark")).Value();
    loadrecordset(withSearch ? GetParamSearchText() : QString(), orderText(window));
}

void ContentPage::EditField3_GotFocus(platform::TextField &sender) { sender.setSelection(0, sender.Text().size()); }

void ContentPage::EditField4_GotFocus(platform::TextField &sender) { sender.setSelection(0, sender.Text().size()); }

void ContentPage::EditField3_MouseEnter(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::IBeam());
}

void ContentPage::EditField4_MouseEnter(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::IBeam());
}

void ContentPage::EditField3_MouseExit(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::Arrow());
}

void ContentPage::EditField4_MouseExit(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::Arrow());
}

void ContentPage::EditField3_TextChange(platform::TextField &sender) { limitrowamount = wholeNumber(sender.Text()); }

void ContentPage::EditField4_TextChange(platform::TextField &sender) { limitrowstart = wholeNumber(sender.Text()); }

void ContentPage::UpDownArrows1_Down(platform::UpDownArrows &)
{
    const int64_t count = wholeNumber(field(window, "EditField3").Text());
    const int64_t start = wholeNumber(field(window, "EditField4").Text());
    if (start - count >= 0)
        field(window, "EditField4").setText(QString::number(start - count));
}

void ContentPage::UpDownArrows1_Up(platform::UpDownArrows &)
{
    platform::TextField &countField = field(window, "EditField3");
    platform::TextField &startField = field(window, "EditField4");
    if (countField.Text().isEmpty()) {
        countField.setText(QString::number(Prefsmodule::querylimit));
        startField.setText(QStringLiteral("0"));
        return;
    }
    const int64_t next = wholeNumber(startField.Text()) + wholeNumber(countField.Text());
    // The start field holds seven digits: a step past them would be cut to another number.
    if (next <= 9999999)
        startField.setText(QString::number(next));
}

void ContentPage::Canvas43_Paint(platform::Canvas &sender, platform::Graphics &g)
{
    const platform::PicturePtr picture = headerbackground();
    if (!picture)
        return;
    g.DrawPicture(picture, 0, 0, sender.Width(), sender.Height(), 0, 0, picture->Width(), picture->Height());
}

void ContentPage::bindSearchCommandHandlers()
{
    window.ControlAs<platform::PushButton>(QStringLiteral("PushButton6")).Action =
        platform::Bind(this, &ContentPage::PushButton6_Action);
    platform::TextField &countField = field(window, "EditField3");
    countField.GotFocus = platform::Bind(this, &ContentPage::EditField3_GotFocus);
    countField.MouseEnter = platform::Bind(this, &ContentPage::EditField3_MouseEnter);
    countField.MouseExit = platform::Bind(this, &ContentPage::EditField3_MouseExit);
    countField.TextChange = platform::Bind(this, &ContentPage::EditField3_TextChange);
    platform::TextField &startField = field(window, "EditField4");
    startField.GotFocus = platform::Bind(this, &ContentPage::EditField4_GotFocus);
    startField.MouseEnter = platform::Bind(this, &ContentPage::EditField4_MouseEnter);
    startField.MouseExit = platform::Bind(this, &ContentPage::EditField4_MouseExit);
    startField.TextChange = platform::Bind(this, &ContentPage::EditField4_TextChange);
    auto &arrows = window.ControlAs<platform::UpDownArrows>(QStringLiteral("UpDownArrows1"));
    arrows.Up = platform::Bind(this, &ContentPage::UpDownArrows1_Up);
    arrows.Down = platform::Bind(this, &ContentPage::UpDownArrows1_Down);
    window.ControlAs<platform::Canvas>(QStringLiteral("Canvas43")).Paint =
        platform::Bind(this, &ContentPage::Canvas43_Paint);
}
