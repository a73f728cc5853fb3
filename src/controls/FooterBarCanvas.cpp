// The footer segment's state, mouse handling, popup menu, splitter drag and the operations
// its windows call. The drawing is FooterBarCanvasPaint.cpp.
#include "controls/FooterBarCanvas.h"

#include "controls/FooterSegmentGeometry.h"
#include "platform/ui/MenuItem.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace geometry = FooterSegmentGeometry;

FooterBarCanvas::FooterBarCanvas(QWidget *parent) : platform::Canvas(parent)
{
    platform::Canvas::Open = [this](platform::Control &) { Event_Open(); };
    Paint = [this](platform::Canvas &, platform::Graphics &g) { Event_Paint(g); };
    MouseDown = [this](platform::Canvas &, int x, int y) { return Event_MouseDown(x, y); };
    MouseUp = [this](platform::Canvas &, int x, int y) { Event_MouseUp(x, y); };
    MouseDrag = [this](platform::Canvas &, int x, int y) { Event_MouseDrag(x, y); };
}

FooterBarCanvas::~FooterBarCanvas() = default;

bool FooterBarCanvas::hasResizeGrip()
{
#ifdef Q_OS_MACOS
    return false;
#else
    return true;
#endif
}

void FooterBarCanvas::listindex(int64_t value)
{
    mlistindex = value;
    if (value < -1)
        throw platform::OutOfBoundsException();
    if (value < listcount())
        text = value == -1 ? QString() : list(value);
}

QString FooterBarCanvas::list(int64_t index) const
{
    if (index < 0 || index >= listcount())
        throw platform::OutOfBoundsException();
    return popuplist.at(int(index));
}

void FooterBarCanvas::push()
{
    if (Action)
        Action(*this);
}

void FooterBarCanvas::movedthesplitter(int64_t delta) { raiseMoved(delta); }

void FooterBarCanvas::raiseMoved(int64_t delta)
{
    if (MovedSplitter)
        MovedSplitter(*this, delta);
}

// Pieces are kept as they stand: blanks stay, empty pieces are items, "-" a separator.
void FooterBarCanvas::Event_Open()
{
    if (type == PopupButton && !popupitems.isEmpty())
        popuplist = popupitems.split(QLatin1Char(','));
    if (type == PopupButton)
        Refresh();
    if (Open)
        Open(*this);
}

// Shows the pressed look at once, before anything else happens. Splitters remember the grip
// point; the popup button runs its menu within the press and refuses the press afterwards.
bool FooterBarCanvas::Event_MouseDown(int64_t x, int64_t y)
{
    if (pressGrip(x, y))
        return true;
    pressed = true;
    if (type == Toggle)
        state = state == 0 ? 1 : 0;
    Refresh();
    if (type != PopupButton) {
        if (type == UpDownSplitter || type == LeftRightSplitter) {
            startx = x;
            starty = y;
        }
        return true;
    }
    return pressPopup();
}

bool FooterBarCanvas::actsOnPress() const
{
    switch (type) {
    case PushButton:
    case Toggle: return bool(Action);
    case PopupButton: return bool(ReceivedPopupSelection);
    default: return false;
    }
}

// The menu of the items, the current one (letter case ignored) checked, "-" as separator
// lines; modal within the press. The handler of the choice sets text/listindex itself.
bool FooterBarCanvas::pressPopup()
{
    if (!popuplist.isEmpty()) {
        platform::ContextualMenu menu;
        for (const QString &item : std::as_const(popuplist))
            menu.AddItem(item, item.compare(text, Qt::CaseInsensitive) == 0);
        platform::MenuItem *chosen = platform::ui().PopUpMenu(menu, menuPoint());
        if (chosen && ReceivedPopupSelection)
            ReceivedPopupSelection(*this, chosen->Text());
    }
    pressed = false;
    Refresh();
    return false;
}

// The bottom-right corner of a right-end segment resizes the window it belongs to, on
// systems whose windows have no resize corner of their own.
bool FooterBarCanvas::pressGrip(int64_t x, int64_t y)
{
    grippingWindow_ = false;
    if (!hasResizeGrip() || !isrightend || !parentwindow || !geometry::inResizeGrip(x, y, Width(), Height()))
        return false;
    const QPoint screen = mapToGlobal(QPointF(double(x), double(y)) * magnification()).toPoint();
    startx = screen.x();
    starty = screen.y();
    mywindowstartwidth = parentwindow->Width();
    mywindowstartheight = parentwindow->Height();
    grippingWindow_ = true;
    return true;
}

// Whatever the pointer's position, the release ends the press: Action runs while the
// segment still looks pressed. Resizing the window through the grip is not a button press
// and raises nothing.
void FooterBarCanvas::Event_MouseUp(int64_t, int64_t)
{
    if (grippingWindow_) {
        grippingWindow_ = false;
        return;
    }
    if (Action)
        Action(*this);
    pressed = false;
    Refresh();
}

void FooterBarCanvas::Event_MouseDrag(int64_t x, int64_t y)
{
    if (grippingWindow_) {
        dragGrip(x, y);
        return;
    }
    if (isrightend)
        return;
    if (type == UpDownSplitter)
        dragUpDown(y);
    else if (type == LeftRightSplitter)
        dragLeftRight(x);
}

void FooterBarCanvas::dragGrip(int64_t x, int64_t y)
{
    if (!parentwindow)
        return;
    // The pointer's travel on screen, in the window's design units.
    const QPoint screen = mapToGlobal(QPointF(double(x), double(y)) * magnification()).toPoint();
    const auto dx = int64_t(std::lround((screen.x() - startx) / magnification()));
    const auto dy = int64_t(std::lround((screen.y() - starty) / magnification()));
    if (dx == 0 && dy == 0)
        return;
    parentwindow->setContentSize(int(mywindowstartwidth + dx), int(mywindowstartheight + dy));
}

// y is relative to the segment's current place, which moves with it: the grip point stays.
void FooterBarCanvas::dragUpDown(int64_t y)
{
    const auto limits = geometry::upDownLimits(mintop, maxtop, topsbyformula, mintopfromwintop, maxtopfromwinheight,
                                               frontWindowHeight());
    const auto move = geometry::dragUpDown(Top(), y - starty, limits);
    if (!move.moved)
        return;
    setTop(int(move.position));
    raiseMoved(move.delta);
}

void FooterBarCanvas::dragLeftRight(int64_t x)
{
    const auto move = geometry::dragLeftRight(Left(), x - startx, {minleft, maxleft});
    if (!move.moved)
        return;
    setLeft(int(move.position));
    raiseMoved(move.delta);
}

// During a drag the front window is the one that holds the segment.
int FooterBarCanvas::frontWindowHeight() const
{
    if (const platform::Window *window = TrueWindow())
        return window->Height();
    return 0;
}
