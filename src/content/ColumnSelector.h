#pragma once
// The column selector: a small dialog in which the user ticks which columns of a main
// window's content grid are shown and moves them. Row n of its list stands for grid column n
// and for entry n + 1 of the grid's column model, through every operation:
//
//   created (list filled from the model) --Okay--> hidden flags written, grid repainted, closed
//                                        --Cancel-> closed (checks dropped)
//   a row drag moves the grid's column at once, while the dialog is open.
//
// Key rows (their name occurs in the window's key-column list) cannot be ticked off by a
// click; the check-all and uncheck-all faces act from row 1 on.
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

#include <cstdint>

class MainWindowBase;
class listboxcanvasClass;
namespace platform {
class Canvas;
class Graphics;
class Listbox;
class PushButton;
} // namespace platform

class ColumnSelector : public platform::Window {
    Q_OBJECT
public:
    ColumnSelector();
    // The shared instance: the open one, or a new one (filled from Module1::pwindow).
    static ColumnSelector &Shared();

    QPointer<MainWindowBase> parentwindow;
    QPointer<listboxcanvasClass> parentlistbox;
    int64_t clickedrow = 0;

    void Layout();
    void CreateControls();
    void _CreateControls0();
    platform::Listbox &ListBox1() const;       // the columns, each with its check box
    platform::Canvas &Canvas1() const;         // check all
    platform::Canvas &Canvas2() const;         // uncheck all
    platform::PushButton &PushButton3() const; // Okay
    platform::PushButton &PushButton4() const; // Cancel

    bool ListBox1_CellTextPaint(platform::Listbox &list, platform::Graphics &g, int row, int column, int x, int y);
    bool ListBox1_CellClick(platform::Listbox &list, int row, int column, int x, int y);
    void ListBox1_Open(platform::Control &list);
    bool ListBox1_CellBackgroundPaint(platform::Listbox &list, platform::Graphics &g, int row, int column);
    // The user has dragged the row in `clickedrow` to `newPosition`: the grid's column moves
    // there with its cells, heading, settings and model entry.
    bool ListBox1_DragReorderRows(platform::Listbox &list, int newPosition, int parentRow);
    void Canvas1_MouseUp(platform::Canvas &canvas, int x, int y);
    bool Canvas1_MouseDown(platform::Canvas &canvas, int x, int y);
    bool Canvas2_MouseDown(platform::Canvas &canvas, int x, int y);
    void Canvas2_MouseUp(platform::Canvas &canvas, int x, int y);
    void PushButton3_Action(platform::PushButton &button);
    void PushButton4_Action(platform::PushButton &button);
    void Event_Open() override;

private:
    void checkFromRowOne(bool checked);
};
