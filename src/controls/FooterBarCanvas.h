#pragma once
// One segment of a thin footer button bar (24 pixels high). A bar is a row of adjoining
// segments, each its own control; `type` makes a segment a push button (0), a popup button
// (1), a filler (2), an up-down splitter (3), a left-right splitter (4) or a toggle (5); any
// other value acts as a push button and draws nothing.
//
// The segment handles the canvas's paint, press, drag, release and open events itself and
// reports to its window only through the events declared below (an unbound event is not
// raised; the segment's own steps go on).
//
// Press cycle:
//
//   idle --press--> pressed (toggle: state flips) --release--> Action, then idle
//     popup button: pressed --menu closes--> ReceivedPopupSelection (when chosen), idle;
//                   the press is refused, so it never gets a release nor raises Action
//     splitters:    pressed --drag--> moves its own Top/Left within its limits, MovedSplitter
//
// A splitter moves only itself; the window's MovedSplitter handler lays out the rest.
// Off macOS the bottom-right 10 x 10 pixels of a segment with `isrightend` are a resize grip
// for `parentwindow` (when set); that gesture resizes the window and raises no Action.
//
// `popuplist` counts from 0; `listindex` is -1 for "no item".
#include "platform/ui/Canvas.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <cstdint>
#include <functional>

namespace platform {
class Graphics;
class Window;
} // namespace platform

class FooterBarCanvas : public platform::Canvas {
    Q_OBJECT
public:
    // The kinds `type` selects.
    enum Kind : int64_t {
        PushButton = 0,
        PopupButton = 1,
        Filler = 2,
        UpDownSplitter = 3,
        LeftRightSplitter = 4,
        Toggle = 5
    };

    explicit FooterBarCanvas(QWidget *parent = nullptr);
    ~FooterBarCanvas() override;

    // ---- properties, as the layouts set them --------------------------------------------
    platform::PicturePtr icon;
    QString name;
    bool pressed = false;
    bool isrightend = false;
    int64_t type = PushButton;
    QStringList popuplist;
    QString popupitems; // items separated by ","; "-" is a separator line
    int64_t mlistindex = -1;
    QString text;
    int64_t startx = 0;
    int64_t starty = 0;
    bool isleftend = false;
    int64_t textsize = 11;
    QPointer<platform::Window> parentwindow;
    int64_t mintopfromwintop = 0;
    int64_t maxtopfromwinheight = 0;
    int64_t maxleft = 0;
    int64_t maxtop = 0;
    int64_t minleft = 0;
    int64_t mintop = 0;
    bool topsbyformula = false;
    int64_t mywindowstartwidth = 0;
    int64_t mywindowstartheight = 0;
    QColor textcolor = QColor(0, 0, 0);
    int64_t state = 0;
    platform::PicturePtr icontoggled;
    bool topbyoutsideformula = false;
    int64_t textalignment = 0; // 0/1 left, 2 centred, 3 right

    // `listindex`: the chosen popup item (-1 none). Writing stores the index first, then sets
    // `text` to that item ("" for -1) when the index is below listcount; no repaint.
    // OutOfBoundsException for a value below -1 (the index is stored already).
    int64_t listindex() const { return mlistindex; }
    void listindex(int64_t value);

    // ---- operations, in slot order -------------------------------------------------------
    void Event_Paint(platform::Graphics &g);
    bool Event_MouseDown(int64_t x, int64_t y);
    void Event_MouseUp(int64_t x, int64_t y);
    void Event_MouseDrag(int64_t x, int64_t y);
    void Event_Open();
    // Item `index` of popuplist (from 0); OutOfBoundsException outside the list.
    QString list(int64_t index) const;
    int64_t listcount() const { return popuplist.size(); }
    // Raises Action as a release would, without the pressed look or a repaint.
    void push();
    // Whether a press does something: a button or toggle with an action, or a popup.
    bool actsOnPress() const;
    // Raises MovedSplitter with `delta`; the segment itself does not move.
    void movedthesplitter(int64_t delta);

    // ---- events raised to the window -----------------------------------------------------
    std::function<void(FooterBarCanvas &)> Action;
    std::function<void(FooterBarCanvas &, const QString &item)> ReceivedPopupSelection;
    std::function<void(FooterBarCanvas &, int64_t delta)> MovedSplitter;
    // Hides the canvas's own Open, which the segment handles (popup list first).
    std::function<void(FooterBarCanvas &)> Open;

    // Whether this build's windows lack a resize corner of their own, so that a right-end
    // segment offers one.
    static bool hasResizeGrip();

private:
    bool pressPopup();
    bool pressGrip(int64_t x, int64_t y);
    void dragGrip(int64_t x, int64_t y);
    void dragUpDown(int64_t y);
    void dragLeftRight(int64_t x);
    void raiseMoved(int64_t delta);
    int frontWindowHeight() const;

    bool grippingWindow_ = false;

    // ---- painting (FooterBarCanvasPaint.cpp) ---------------------------------------------
    void paintPushButton(platform::Graphics &g);
    void paintPopupButton(platform::Graphics &g);
    void paintFiller(platform::Graphics &g);
    void paintSplitter(platform::Graphics &g, bool upDown);
    void paintToggle(platform::Graphics &g);
    void drawBackground(platform::Graphics &g);
    void drawRightDivider(platform::Graphics &g);
    void drawIcon(platform::Graphics &g);
    void drawCaption(platform::Graphics &g, const QColor &disabledColor);
    void drawPressedLook(platform::Graphics &g);
    void drawPopupBody(platform::Graphics &g);
    void drawPressedPopupLook(platform::Graphics &g);
    void drawOnStateLook(platform::Graphics &g);
};
