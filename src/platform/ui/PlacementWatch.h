#pragma once
// Keeps a shown window's placement true to the frame the window manager gives it, however late
// it tells the frame: the placement is made again as soon as the frame it counted with turns
// out other than the one told, and again when the window system reports the window elsewhere
// before it has once stood where it was put (the window manager answering an earlier move, or
// placing it itself). Once the window system has reported it standing there, a report of it
// elsewhere is the user's move, and the window stays where the user put it; only a report of a
// place it stood at while it was being placed is the window system's late answer, and placed
// again. A window the window manager maximizes, or sizes itself within the screen, is left as
// it put it. A placed window
// (`followsSizes`) is placed again whenever the program changes its size (a message box sizes
// itself as it shows, a sheet grows with its text), until the user moves it or it hides.
//
// Where a window stands is read from the widget's geometry (its inside) and the frame the
// window system tells now, never from Qt's frame position of the widget: that one counts with
// the frame the widget heard of at its last move or resize event, which lags behind.
#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace ScreenFit {

class PlacementWatch : public QObject {
public:
    // Places `window` by `place` (which returns where the frame's top left corner is meant to
    // stand) now, and again as said above; replaces a watch `window` still has.
    static void start(QWidget &window, std::function<QPoint()> place, bool followsSizes);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PlacementWatch(QWidget &window, std::function<QPoint()> place, bool followsSizes);
    static QString name() { return QStringLiteral("qs_placement_watch"); }

    void placeAgain();
    void check();
    // Places again, unless the window has been placed so often already that it is given up.
    void correct();
    void finish();
    // The window manager has taken the window's place and size into its own hands.
    bool takenOverByWindowManager() const;
    void remember(QPoint inside);

    QPointer<QWidget> window_;
    std::function<QPoint()> place_;
    bool followsSizes_;
    QTimer looks_;
    int looked_ = 0;
    int placings_ = 0;
    int corrections_ = 0;
    // The window's insides while it was being placed (see remember).
    std::vector<QPoint> known_;
    // The frame the last placement counted with, and where it meant the frame to stand.
    QMargins counted_;
    QPoint target_;
    QSize placedSize_;
    // Where the window system last reported the window's inside (none yet).
    std::optional<QPoint> reported_;
    bool stood_ = false;
    bool placing_ = false;
    bool finished_ = false;
};

} // namespace ScreenFit
