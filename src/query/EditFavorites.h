#pragma once
// The favourites editor: a sheet over one main window listing the saved favourite queries by
// name. Highlighting a row shows its query; a double click renames it in place; "Update" stores
// the edited query (as one line); the delete button removes the selected row. Renames and
// Updates are written to the preferences at once; the whole list (deletions included) is written
// back, and the main window's favourites popup rebuilt, when the window closes ("Close" or Esc).
//
// Each row's tag is the stored favourite it shows (rows move up when one is deleted, the stored
// list changes only on Close); column 1 (hidden) holds each row's query. The query box always
// shows the highlighted row's query. One shared instance at a time.
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

#include <cstdint>

class MainWindowBase;
class splitterClass;
namespace platform {
class Canvas;
class Graphics;
class Listbox;
class PushButton;
class Rectangle;
class TextArea;
} // namespace platform

class EditFavorites : public platform::Window {
    Q_OBJECT
public:
    EditFavorites();
    ~EditFavorites() override;

    // Shows the shared instance as a sheet within `window` and waits until it closes.
    static void showFor(MainWindowBase &window);

    int64_t editrow = 0;
    int64_t editcol = 0;
    QPointer<MainWindowBase> parentwindow;

    void Layout();
    void CreateControls();
    void _CreateControls0();
    platform::Rectangle &Rectangle1() const;   // frame around the query text
    platform::TextArea &EditField1() const;    // the favourite's query
    platform::Listbox &ListBox1() const;       // favourite queries
    splitterClass &Canvas3() const;            // splitter: list / query text
    platform::PushButton &PushButton3() const; // Update
    platform::PushButton &PushButton1() const; // Close
    platform::Canvas &Canvas1() const;         // delete the favourite

    void EditField1_TextChange(platform::TextArea &sender);
    bool ListBox1_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column);
    void ListBox1_DoubleClick(platform::Listbox &sender);
    void ListBox1_Change(platform::Listbox &sender);
    void ListBox1_CellLostFocus(platform::Listbox &sender, int row, int column);
    bool ListBox1_CellClick(platform::Listbox &sender, int row, int column, int x, int y);
    void Canvas3_movedsplitter(splitterClass &sender, int64_t distance);
    void PushButton3_Action(platform::PushButton &sender);
    void PushButton1_Action(platform::PushButton &sender);
    void Canvas1_MouseUp(platform::Canvas &sender, int x, int y);
    bool Canvas1_MouseDown(platform::Canvas &sender, int x, int y);
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;
    // Fills the list from the stored favourites.
    void propagatequeries();

private:
    int64_t storedIndexOf(int row) const;
};
