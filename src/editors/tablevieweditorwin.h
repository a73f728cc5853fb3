#pragma once
// The window form of the cell text editor ("Quor Data Editor"): a floating, modeless window
// for platforms without sheets. It edits one grid cell (the main window's `editlistbox`; OK
// writes the text back through CellEditSource, so the grid's row commit saves it) or shows a
// text read-only (a result-list cell named by `editlistboxRB`, or a text the opener puts in).
// It is resized only by its grip, symmetrically about its centre and downward from its top.
//
//   Shared() --built and opened: Event_Open loads the source, sizes and places the window-->
//   text view <--"View as Text" / "View Base64 as Jpeg"--> picture view
//   any view --OK (grid source: write back) / Cancel / Esc--> closed (destroyed)
//
// Because the window is modeless, OK writes into the cell it opened on and nowhere else.
#include "editors/CellTextWindow.h"

class tablevieweditorwin : public CellTextWindow {
    Q_OBJECT
public:
    tablevieweditorwin();
    // The open editor window, or a new one that has run its Open step and is shown.
    static tablevieweditorwin &Shared();
    static tablevieweditorwin *Current();

    // Set once the Open step has finished; text changes after it set `recordedited`.
    bool windowopen = false;
    bool recordedited = false;
    // The grip press: the window's centre, the press's distance from the grip's far corner,
    // the window's left and the pointer's screen position.
    int wincenter = 0;
    int dragdeltax = 0;
    int dragdeltay = 0;
    int winstartleft = 0;
    int startx = 0;
    int starty = 0;

    void Layout();
    void CreateControls();
    void _CreateControls0();

    platform::PushButton &PushButton1() const; // OK
    platform::PushButton &PushButton3() const; // "View Base64 as Jpeg"
    platform::PushButton &PushButton4() const; // "View as Text"

    void EditField1_TextChange(platform::TextArea &sender);
    void PushButton1_Action(platform::PushButton &sender);
    void Canvas1_MouseDrag(platform::Canvas &sender, int x, int y);
    bool Canvas1_MouseDown(platform::Canvas &sender, int x, int y);
    void PushButton3_Action(platform::PushButton &sender);
    void PushButton4_Action(platform::PushButton &sender);

    void Event_Open() override;
    void Event_Resizing() override;
    void Event_Resized() override;
    void resetwindowheight();
    // Kept for the openers' sake; the frame is the platform's.
    void removetitlebar() {}

    // The grip's width and height for a pointer at screen (x, y): symmetric about `wincenter`,
    // never below 525 x 128.
    void dragTo(int x, int y);

private:
    void placeGrip();
};
