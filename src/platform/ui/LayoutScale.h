#pragma once
// How far a window's design (the layout tables' positions and sizes, set for a 9-point sans
// serif) grows on screen: by the font's own metrics against the design font's (never below
// 1), and across so far that each caption shown at the window's opening is whole on one
// line: a button's within the button, a label's (which takes the room it needs beside its
// place) within the window. Applied as one factor for each direction, so the design's alignments and gaps
// stay as they are.
#include <QtCore/QRect>

#include <vector>

namespace platform {

class Control;

class LayoutScale {
public:
    double x = 1;
    double y = 1;

    // The scale for a window of `width` design units across holding `controls`.
    static LayoutScale forControls(const std::vector<Control *> &controls, int width);
    // The font's metrics against the design font's alone, one factor for both directions
    // (the larger): a window whose canvases are shown magnified grows alike both ways.
    static double ofFontAlike();
    // How much larger than the design font the application font is (its pixel size against
    // the design font's, never below 1): the text sizes the design fixes grow as much.
    static double ofText();
    // The design font's pixel size (a 9-point sans serif at 96 dots per inch).
    static constexpr int designPixelSize = 12;
    // The width a control's caption needs on one line (its style's margins and check mark
    // included); 0 for a control with no caption or one that wraps its text onto more lines.
    static int textRoom(const Control &control);
    // Where a check box or radio button whose caption is wider than its place shows: wider to
    // the right, as far as its caption needs and its window's edge allows.
    static QRect grownForCaption(const Control &control, const QRect &place);
    // Where a push button whose caption is wider than its place shows: as much wider on either
    // side, within its window's edges.
    static QRect widenedForCaption(const Control &control, const QRect &place);

private:
    // The factor at which a control's caption of `room` pixels is shown whole within the
    // window's `width` design units.
    static double acrossFor(const Control &control, int room, int width);
};

} // namespace platform
