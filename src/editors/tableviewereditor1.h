#pragma once
// The cell text editor sheet: shown within a main window, it holds the whole text of one value.
// Opened on a grid cell (the window's `editlistbox`) it edits the text and "Okay" writes it
// back into that grid cell, marking the row edited, so the grid's own row commit saves it
// (updaterecord) when the user leaves the row: the sheet runs no SQL. Opened on a result-list
// cell (`editlistboxRB`) or given a text by a viewer, it shows the text read-only. Either way
// "View Base64 as Jpeg" shows a Base64 JPEG text as a picture in `Canvas2`.
//
//   Shared() --built, Event_Open fills it from the window's edit source--> text view
//   text view <--"View as Text" / "View Base64 as Jpeg"--> picture view
//   (a NULL result-list cell opens in the picture view with the NULL marker)
//   any view --"Okay" (grid source: write back) / "Cancel" / Esc--> closed (destroyed)
//
// One sheet exists at a time; a request while it is open returns it unchanged.
#include "editors/CellTextWindow.h"
#include "platform/ui/Picture.h"

#include <cstdint>
#include <optional>

class listboxcanvasClass;

class tableviewereditor1 : public CellTextWindow {
    Q_OBJECT
public:
    tableviewereditor1();
    // The open sheet, or a new one whose Canvas2_Open and Event_Open have run, with
    // Module1::pwindow and that window's edit source as the opener set them.
    static tableviewereditor1 &Shared();
    // True while a sheet is open (tests and openers that must not build one).
    static tableviewereditor1 *Current();

    // The NULL marker picture shown for a NULL result-list cell.
    platform::PicturePtr mpic;
    // The pointer's screen position at the grip's last applied step.
    int64_t startx = 0;
    int64_t starty = 0;

    void Layout();
    void CreateControls();
    void _CreateControls0();

    platform::PushButton &PushButton8() const; // Okay
    platform::PushButton &PushButton3() const; // "View as Text"
    platform::PushButton &PushButton4() const; // "View Base64 as Jpeg"

    void EditField1_TextChange(platform::TextArea &sender);
    void Canvas1_MouseDrag(platform::Canvas &sender, int x, int y);
    bool Canvas1_MouseDown(platform::Canvas &sender, int x, int y);
    void PushButton8_Action(platform::PushButton &sender);
    void PushButton3_Action(platform::PushButton &sender);
    void PushButton4_Action(platform::PushButton &sender);

    void Event_Open() override;
    // Makes the sheet taller for a long text (never lower), capped by the main window.
    void resetwindowheight();

private:
    void loadFromGrid(listboxcanvasClass &grid);
    // A result list's cell: its text (or a BLOB's bytes, shown as hex), and whether it holds SQL
    // NULL (drawn as the NULL marker).
    void loadFromList(const QString &text, bool isNull, const std::optional<QByteArray> &blob);
    void drawNullMarker();
};
