// The Content page's load commands: Search, Show All, Last XXX and Get with the row-limit
// box, its paging arrows and the corner square above the grid's scroll bar. None of them
// reads the database: each checks the window, sets what the content loader reads and hands
// the loader a condition and an order.
#include "content/SearchCondition.h"
#include "controls/conjunctioncanvas.h"
#include "controls/GreenCheckbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Graphics.h"
#include "platform/Listbox.h"
#include "platform/MouseCursor.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Text.h"
#include "platform/TextField.h"
#include "platform/UI.h"
#include "platform/UpDownArrows.h"
#include "prefs/Prefsmodule.h"
#include "resources/Pictures.h"

#include <cmath>

namespace {
platform::TextField &field(TABLEBROWSER &window, const char *name)
{
    return window.ControlAs<platform::TextField>(QLatin1String(name));
}

// A row-limit field's text as a whole number; the empty text reads as 0.
int64_t wholeNumber(const QString &text) { return int64_t(std::trunc(platform::Val(text))); }

// The guards every load command starts with: a table chosen (the placeholder counts) ...
bool tableChosen(TABLEBROWSER &window)
{
    if (window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).ListIndex() != -1)
        return true;
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("Please select a table..."));
    return false;
}

// ... and a database to load from.
bool connected(TABLEBROWSER &window)
{
    const bool open = window.AMConnectedtoServer ? bool(window.myServerdb) : bool(window.myrealdb);
    if (!open)
        platform::ui().Beep();
    return open;
}

QString orderText(TABLEBROWSER &window) { return SearchCondition::orderClause(window.ORDERPopup().Text()); }

// Search, Show All and Last XXX forget the row-limit box: its handlers zero the limits.
void emptyLimitFields(TABLEBROWSER &window, bool redrawAtOnce)
{
    for (const char *name : {"EditField3", "EditField4"}) {
        platform::TextField &limit = field(window, name);
        limit.setText(QString());
        if (redrawAtOnce)
            limit.Refresh();
    }
}

// Show All and Last XXX: every row, or the table cut to the query limit.
void loadUnfiltered(TABLEBROWSER &window, bool &request)
{
    if (!tableChosen(window) || !connected(window))
        return;
    emptyLimitFields(window, false);
    request = true;
    // The load reads the stale-columns sign ("danger") before the search is forgotten.
    window.loadrecordset(QString(), orderText(window));
    window.Contentlistbox().lastwhere.clear();
}
} // namespace

QString TABLEBROWSER::GetParamSearchText()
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
        rows.push_back({fieldName, operatorPopup->Text(), value->Text(), toggle->text});
    }
    return SearchCondition::whereClause(rows);
}

void TABLEBROWSER::PushButton1_Action(platform::PushButton &)
{
    if (!tableChosen(*this) || !connected(*this))
        return;
    emptyLimitFields(*this, true);
    const QString condition = GetParamSearchText();
    // Set after the load has read the stale-columns sign ("danger") it would overwrite.
    loadrecordset(condition, orderText(*this));
    Contentlistbox().lastwhere = condition;
}

void TABLEBROWSER::PushButton3_Action(platform::PushButton &) { loadUnfiltered(*this, gettingall); }

void TABLEBROWSER::PushButton5_Action(platform::PushButton &) { loadUnfiltered(*this, gettinglastk); }

void TABLEBROWSER::PushButton6_Action(platform::PushButton &)
{
    if (!tableChosen(*this))
        return;
    const int64_t count = wholeNumber(field(*this, "EditField3").Text());
    if (count == 0) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("You must specify a row count for this query."));
        return;
    }
    if (!connected(*this))
        return;
    limitingrows = true;
    limitrowamount = count;
    limitrowstart = wholeNumber(field(*this, "EditField4").Text());
    const bool withSearch = ControlAs<GreenCheckbox>(QStringLiteral("LimitRowsCheckmark")).Value();
    loadrecordset(withSearch ? GetParamSearchText() : QString(), orderText(*this));
}

void TABLEBROWSER::EditField3_GotFocus(platform::TextField &sender) { sender.setSelection(0, sender.Text().size()); }

void TABLEBROWSER::EditField4_GotFocus(platform::TextField &sender) { sender.setSelection(0, sender.Text().size()); }

void TABLEBROWSER::EditField3_MouseEnter(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::IBeam());
}

void TABLEBROWSER::EditField4_MouseEnter(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::IBeam());
}

void TABLEBROWSER::EditField3_MouseExit(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::Arrow());
}

void TABLEBROWSER::EditField4_MouseExit(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::Arrow());
}

void TABLEBROWSER::EditField3_TextChange(platform::TextField &sender) { limitrowamount = wholeNumber(sender.Text()); }

void TABLEBROWSER::EditField4_TextChange(platform::TextField &sender) { limitrowstart = wholeNumber(sender.Text()); }

void TABLEBROWSER::UpDownArrows1_Down(platform::UpDownArrows &)
{
    const int64_t count = wholeNumber(field(*this, "EditField3").Text());
    const int64_t start = wholeNumber(field(*this, "EditField4").Text());
    if (start - count >= 0)
        field(*this, "EditField4").setText(QString::number(start - count));
}

void TABLEBROWSER::UpDownArrows1_Up(platform::UpDownArrows &)
{
    platform::TextField &countField = field(*this, "EditField3");
    platform::TextField &startField = field(*this, "EditField4");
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

void TABLEBROWSER::Canvas43_Paint(platform::Canvas &sender, platform::Graphics &g)
{
    const platform::PicturePtr picture = headerbackground();
    if (!picture)
        return;
    g.DrawPicture(picture, 0, 0, sender.Width(), sender.Height(), 0, 0, picture->Width(), picture->Height());
}

void TABLEBROWSER::bindSearchCommandHandlers()
{
    ControlAs<platform::PushButton>(QStringLiteral("PushButton6")).Action =
        platform::Bind(this, &TABLEBROWSER::PushButton6_Action);
    platform::TextField &countField = field(*this, "EditField3");
    countField.GotFocus = platform::Bind(this, &TABLEBROWSER::EditField3_GotFocus);
    countField.MouseEnter = platform::Bind(this, &TABLEBROWSER::EditField3_MouseEnter);
    countField.MouseExit = platform::Bind(this, &TABLEBROWSER::EditField3_MouseExit);
    countField.TextChange = platform::Bind(this, &TABLEBROWSER::EditField3_TextChange);
    platform::TextField &startField = field(*this, "EditField4");
    startField.GotFocus = platform::Bind(this, &TABLEBROWSER::EditField4_GotFocus);
    startField.MouseEnter = platform::Bind(this, &TABLEBROWSER::EditField4_MouseEnter);
    startField.MouseExit = platform::Bind(this, &TABLEBROWSER::EditField4_MouseExit);
    startField.TextChange = platform::Bind(this, &TABLEBROWSER::EditField4_TextChange);
    auto &arrows = ControlAs<platform::UpDownArrows>(QStringLiteral("UpDownArrows1"));
    arrows.Up = platform::Bind(this, &TABLEBROWSER::UpDownArrows1_Up);
    arrows.Down = platform::Bind(this, &TABLEBROWSER::UpDownArrows1_Down);
    ControlAs<platform::Canvas>(QStringLiteral("Canvas43")).Paint = platform::Bind(this, &TABLEBROWSER::Canvas43_Paint);
    platform::Listbox &tables = ListBox3();
    tables.DoubleClick = platform::Bind(this, &TABLEBROWSER::ListBox3_DoubleClick);
    // The list's editor reports only its closing; the opening is taken by the double click.
    tables.CellAction = platform::Bind(this, &TABLEBROWSER::ListBox3_CellLostFocus);
}
