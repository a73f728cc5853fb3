#pragma once
// The owner-drawn progress bar of the export and import progress windows. The owner sets
// `maximum` and `value` and calls Refresh. With `maximum` 0 the bar is a barber pole that
// stands still; otherwise it is filled in proportion to value / maximum (a value above the
// maximum draws a full bar, one below 1 column an empty one).
//
// Two looks, chosen per build: the Mac look (blue bar over a grey strip, whose pulse moves
// one pixel to the left on every third repaint from the fourth on) and the Windows look
// (framed green bar in segments of six). Every picture they draw from is built pixel by pixel
// from constant colours when the control opens; every repaint composes the whole bar in the
// back buffer `mypic` (candraw), which the paint then shows in one drawing call.
//
// Refresh repaints at once, but at most once per minRepaintMs: owners refresh once per row
// of long jobs from loops that do not return to the event loop, and a refresh inside that
// interval is left to the next paint the event loop makes (the last state always shows).
//
//   constructed --Open (window opens)--> open: mypic and the look's pictures built
//        open --Refresh/paint--> candraw: painting set while one painter draws into mypic
#include "platform/system/Array.h"
#include "platform/ui/Canvas.h"

#include <QtCore/QElapsedTimer>

#include <cstdint>

namespace platform {
class Graphics;
}

class CrossplatProgressBar : public platform::Canvas {
    Q_OBJECT
public:
    enum class Look { Mac, Windows };
    // The look of this build: Windows builds take the Windows look, every other the Mac look.
    static constexpr Look buildLook()
    {
#ifdef Q_OS_WIN
        return Look::Windows;
#else
        return Look::Mac;
#endif
    }

    explicit CrossplatProgressBar(Look look = buildLook());
    ~CrossplatProgressBar() override;

    Look look() const { return look_; }

    // ---- what owners set ----------------------------------------------------------------
    int64_t maximum = 100; // 0: barber pole; otherwise what a full bar stands for
    int64_t value = 0;

    // ---- pictures, built when the control opens ------------------------------------------
    platform::PicturePtr barpic;     // Windows bar column, 1 x 14
    platform::PicturePtr macbackpic; // Mac background strip, 1 x 20
    platform::Array<platform::PicturePtr> macpulsepic =
        platform::Array<platform::PicturePtr>(18); // 0..17 pulse columns, 1 x 18; 18 unused
    platform::Array<platform::PicturePtr> macbbpolepic =
        platform::Array<platform::PicturePtr>(31); // Mac barber-pole columns, 1 x 18
    platform::Array<platform::PicturePtr> winbbpolepic =
        platform::Array<platform::PicturePtr>(8); // Windows barber-pole columns, 1 x 14
    platform::PicturePtr mypic;                   // the back buffer, the control's size at open

    // ---- state ---------------------------------------------------------------------------
    int64_t lastpulsepic = 0;   // pulse column drawn at x = 1 (0..17)
    int64_t lastbbpolepic = 0;  // set by layouts; nothing reads it
    int64_t refreshcounter = 0; // determinate repaints since the last pulse step
    bool painting = false;      // a buffered repaint is in progress

    // ---- operations ------------------------------------------------------------------------
    void Event_Open();
    // Composes the bar (unless a composition is in progress) and draws the back buffer into g.
    void Event_Paint(platform::Graphics &g);
    // Composes the whole bar into mypic with the look's painter for `maximum`. A missing
    // picture raises NilObjectException; `painting` is cleared on every path.
    void candraw();

    void paintpulsar(platform::Graphics &g);
    void paintmacbarberpole(platform::Graphics &g);
    void paintladder(platform::Graphics &g);
    void paintwinbarberpole(platform::Graphics &g);
    void loadpulse();
    void loadbarberpole();
    void loadmacbackpic();
    void loadbarpicwin();
    void loadwinbarberpole();

    void Refresh() override;
    static constexpr int minRepaintMs = 40;
    // Buffered repaints composed so far.
    int64_t Compositions() const { return compositions_; }

    // Columns of the Mac bar (x = 1 to count + 1): floor(value / maximum x (width - 2)),
    // at most width - 2.
    static int64_t pulseCount(int64_t value, int64_t maximum, int width);
    // Last column position of the Windows bar (k = 0 to n): trunc(value / maximum x
    // (width - 6)), at most width - 6.
    static int64_t ladderCount(int64_t value, int64_t maximum, int width);

private:
    void drawWinFrame(platform::Graphics &g);

    Look look_;
    int64_t compositions_ = 0;
    QElapsedTimer sinceRepaint_;
};
