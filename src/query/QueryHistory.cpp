// The query history popup (PopupMenu5) and the favourite queries popup (PopupMenu4) of the SQL
// Query page: filled from the preferences when a database opens; choosing a row puts its query
// into the editor; "Save query to favorites..." names and stores the editor's text.
#include "core/Module1.h"
#include "dialogs/InputApprovalSheet.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "query/EditFavorites.h"
#include "prefs/FavouriteQuery.h"
#include "sqltext/SqlKeyMask.h"
#include "query/QueryPage.h"

namespace {
// The popup's fixed rows: "Select query from favorites...", "Save query to favorites...",
// "Edit favorites..." and a separator; the favourites follow.
constexpr int kSaveFavouriteRow = 1;
constexpr int kEditFavouritesRow = 2;
constexpr int kFixedFavouriteRows = 4;

// Asks for a favourite's name; empty optional when the user cancelled.
std::optional<QString> askFavouriteName(MainWindowBase &window)
{
    {
        InputApprovalSheet sheet;
        sheet.StaticText1().setText(QStringLiteral("What would you like to name this query?"));
        sheet.parentwindow = &window;
        sheet.ShowModalWithin(&window);
    }
    const QString typed = InputApprovalSheet::TakeDialogueText();
    if (!Module1::modalresponse)
        return std::nullopt;
    Module1::modalresponse = false;
    return typed;
}

void saveFavourite(QueryPage &page)
{
    const std::optional<QString> name = askFavouriteName(page.window);
    if (!name)
        return;
    // The name ends at the first "|" of the stored text, so a name holding one could never
    // be read back whole.
    if (name->contains(u'|')) {
        platform::ui().MsgBox(QStringLiteral("A favorite's name cannot contain the character \"|\"."));
        return;
    }
    page.PopupMenu4().InsertRow(kFixedFavouriteRows, *name);
    const QString query = SqlKeyMask::masked(page.window.EditField2().Text());
    Prefsmodule::customqueryfavs.Insert(1, FavouriteQuery::stored(*name, query));
    Prefsmodule::savepreferences();
}

// Puts a chosen query into the editor as one undoable edit: Undo brings back what was there.
void replaceEditorText(MainWindowBase &window, const QString &query)
{
    platform::TextArea &editor = window.EditField2();
    editor.SelectAll();
    editor.setSelText(query);
}

// The favourite at `index` (from 1) of the saved list: the popup shows them in the same order.
void loadFavourite(QueryPage &page, int64_t index)
{
    page.PopupMenu5().setListIndex(0);
    const auto &favourites = Prefsmodule::customqueryfavs;
    if (index >= 1 && index <= favourites.Ubound())
        replaceEditorText(page.window, FavouriteQuery::query(favourites[index]));
}
} // namespace

void QueryPage::loadlast20()
{
    platform::PopupMenu &popup = PopupMenu5();
    while (popup.ListCount() > 1)
        popup.RemoveRow(popup.ListCount() - 1);
    for (int64_t i = 1; i <= Prefsmodule::last20queries.Ubound(); ++i)
        popup.AddRow(Prefsmodule::last20queries[i]);
}

void QueryPage::loadqueryfavorites()
{
    platform::PopupMenu &popup = PopupMenu4();
    while (popup.ListCount() > kFixedFavouriteRows)
        popup.RemoveRow(popup.ListCount() - 1);
    for (int64_t i = 1; i <= Prefsmodule::customqueryfavs.Ubound(); ++i)
        popup.AddRow(FavouriteQuery::name(Prefsmodule::customqueryfavs[i]));
}

// Rows are told apart by their place, never by their text: a favourite may be named like one
// of the command rows above it.
void QueryPage::PopupMenu4_Change(platform::PopupMenu &sender)
{
    const int row = sender.ListIndex();
    if (row == kSaveFavouriteRow) {
        saveFavourite(*this);
        sender.setListIndex(0);
        return;
    }
    if (row == kEditFavouritesRow) {
        EditFavorites::showFor(window);
        sender.setListIndex(0);
        return;
    }
    if (row >= kFixedFavouriteRows)
        loadFavourite(*this, row - kFixedFavouriteRows + 1);
}

void QueryPage::PopupMenu5_Change(platform::PopupMenu &sender)
{
    if (sender.ListIndex() <= 0)
        return;
    replaceEditorText(window, sender.Text());
    PopupMenu4().setListIndex(0);
}
