#pragma once
// The geometry and the rules of the single-record view's form, as pure functions so that
// they are tested without a window: which label a column type gets and which editor, where
// the rows stand, how far the form scrolls, and what one drag step on a resize arrow does.
//
// Rows count from 1 from the top of the form; every position is in pixels of the window's
// content area, y growing downwards.
#include <QtCore/QString>

namespace SingleRecordForm {

// Distance between two field rows, and the tops of row j's labels/editor and of its arrow.
constexpr int rowPitch = 25;
constexpr int rowTop(int row) { return 13 + rowPitch * (row - 1); }
constexpr int arrowTop(int row) { return 24 + rowPitch * (row - 1); }

// Editor and arrow sizes and margins.
constexpr int singleLineWidth = 200;
constexpr int minimumEditorWidth = 150;
constexpr int minimumEditorHeight = 21;
constexpr int rightMargin = 42;      // an editor's right edge stays this far from the window's
constexpr int arrowGap = 5;          // between an editor's right edge and its arrow
constexpr int arrowBelowEditor = 12; // the arrow's top below its editor's top at minimum height
constexpr int dragThreshold = 3;
constexpr int buttonStrip = 36; // the strip below the form that holds the buttons
// The design font's line height (a 9-point sans serif at 96 dots per inch).
constexpr double designLineHeight = 13.97;
// The margin round a field's text: the designed field (minimumEditorHeight) holds its frame, this
// margin above its text and one line of the design font, so that it shows the line whole and
// nothing of the next.
constexpr int fieldTextMargin = 5;

// The height in pixels of a field whose place is `designHeight` high in the design, shown in a
// font whose lines are `lineHeight` high: its frame and its text's top margin (`chrome` pixels,
// which do not grow with the font) as they are, one whole line as the designed field shows at
// the design font, and what the user added by its arrow grown with the font. A field grown with
// the font as a whole grows by its chrome's share too, which cuts a second line into view.
int shownFieldHeight(int designHeight, int chrome, double lineHeight);

// The place nearest to `logical` (the lesser of two as near) at which an edge `offset` pixels
// further from the window's corner falls on a whole device pixel, at `ratio` device pixels a
// pixel; `logical` itself where no such place lies within 4 pixels. At 1.5 a field's frame on an
// odd pixel falls between two device pixels and its edge is lost.
int onDevicePixel(int logical, int offset, double ratio);

// The view's title for the row whose identity (the content page's identity expression, the
// row's value of it) is given: "Single Record View: ROWID 7" for a row id, the key's name for a
// table found by its key ("Single Record View: code 'C'").
QString title(const QString &identityExpression, const QString &identityValue);

// The type label of a field schema type code (the type table's); "Unknown" for a code it does not name.
QString typeLabelText(int typeCode);

// True when a column of this type label is edited on one line (right-aligned, 200 wide):
// the type table's numeric, date and Boolean types, by the label's whole name.
bool takesSingleLineEditor(const QString &typeLabel);

// Where the columns of the form stand, from the widest column name W (the name-label
// template's own text included): name labels W + 5 wide, type labels 10 to their right,
// editors 10 right of the type labels.
struct Columns {
    int nameWidth = 0;
    int typeLeft = 0;
    int editorLeft = 0;
};
Columns columnsFor(int nameLeft, int widestName, int typeWidth);

// Width of a multi-line editor that starts at `editorLeft` in a window `windowWidth` wide:
// up to the right margin, never narrower than the least editor width.
int multilineWidth(int windowWidth, int editorLeft);

// The scroll range that brings the bottom edge of the last editor (`contentBottom`, unscrolled)
// into view with a margin of 21 pixels below it; 0 when everything fits in `viewHeight`.
int scrollMaximum(int contentBottom, int viewHeight);

// True when the pointer has moved far enough from the press on an arrow to count as a drag.
bool isDragStep(int dx, int dy);

// One drag step on a row's resize arrow. Mode 0 changes the editor's height (rows below follow),
// any other mode its width. The editor and arrow positions are the current (scrolled) ones.
struct DragInput {
    int mode = 0;
    int dx = 0;
    int dy = 0;
    int editorLeft = 0;
    int editorTop = 0;
    int editorWidth = 0;
    int editorHeight = 0;
    int arrowLeft = 0;
    int arrowTop = 0;
    int windowWidth = 0;
};
struct DragResult {
    int editorWidth = 0;
    int editorHeight = 0;
    int arrowLeft = 0;
    int arrowTop = 0;
    // How far the rows below move (positive down), home tops included.
    int rowsBelowShift = 0;
};
DragResult dragStep(const DragInput &in);

} // namespace SingleRecordForm
