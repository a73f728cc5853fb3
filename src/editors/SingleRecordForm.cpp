/*
 * Works out labels, editor kinds, positions and sizes for a form of field rows, from plain numbers
 * and the field type table. Nothing here keeps state: a caller passes in the current geometry and
 * applies what comes back. For a resize drag, isDragStep filters out small movements, then
 * dragStep copies the current geometry and hands it to the height or the width rule, which changes
 * only its own axis.
 */
#include "editors/SingleRecordForm.h"

#include "sqltext/CreateTableParser.h"
#include "sqltext/RecordEditSql.h"

#include "platform/sqlite/FieldTypeTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace SingleRecordForm {

QString title(const QString &identityExpression, const QString &identityValue)
{
    // A missing identity expression is titled like a row id; a key of several columns lists their
    // names separated by commas.
    const QString name = identityExpression.isEmpty() || RecordEditSql::identityIsRowidAlias(identityExpression)
                             ? QStringLiteral("ROWID")
                             : CreateTableParser::identifiers(identityExpression).join(QStringLiteral(", "));
    return QStringLiteral("Single Record View: ") + name + u' ' + identityValue;
}

QString typeLabelText(int typeCode)
{
    const QString label = platform::FieldTypeTable::label(typeCode);
    return label.isEmpty() ? QStringLiteral("Unknown") : label;
}

bool takesSingleLineEditor(const QString &typeLabel)
{
    // A label the type table doesn't know finds no entry and so gets the multi-line editor.
    const platform::FieldTypeTable::FieldType *type = platform::FieldTypeTable::find(typeLabel);
    return type && type->singleLine;
}

Columns columnsFor(int nameLeft, int widestName, int typeWidth)
{
    Columns columns;
    // With names starting at 10, the widest 80 and type labels 60 wide: nameWidth 85, typeLeft
    // 105, editorLeft 175.
    columns.nameWidth = widestName + 5;
    columns.typeLeft = nameLeft + columns.nameWidth + 10;
    columns.editorLeft = columns.typeLeft + typeWidth + 10;
    return columns;
}

int multilineWidth(int windowWidth, int editorLeft)
{
    return std::max(minimumEditorWidth, windowWidth - editorLeft - rightMargin);
}

int scrollMaximum(int contentBottom, int viewHeight)
{
    // Content ending at 500 in a view of 400 gives 121; content ending exactly at the view's
    // bottom still scrolls, by 21.
    return contentBottom >= viewHeight ? contentBottom - viewHeight + 21 : 0;
}

int shownFieldHeight(int designHeight, int chrome, double lineHeight)
{
    // Only the height above the 21-pixel minimum scales. A design height of 49 with chrome 7 and
    // lines of 27.94 gives 7 + 28 + 56 = 91.
    const int added = std::max(0, designHeight - minimumEditorHeight);
    return chrome + int(std::ceil(lineHeight)) + int(std::lround(added * lineHeight / designLineHeight));
}

int onDevicePixel(int logical, int offset, double ratio)
{
    // The tolerance absorbs floating-point error in the product, which an exact comparison would
    // take for a fraction.
    const auto whole = [&](int place) {
        const double device = (place + offset) * ratio;
        return std::abs(device - std::round(device)) < 1e-6;
    };
    // Searches outwards, the lesser place first: at ratio 1.5 and offset 0, 13 falls on 19.5, so
    // 12 (device pixel 18) is returned.
    for (int away = 0; away <= 4; ++away)
        for (const int place : {logical - away, logical + away})
            if (whole(place))
                return place;
    return logical;
}

bool isDragStep(int dx, int dy) { return std::abs(dx) >= dragThreshold || std::abs(dy) >= dragThreshold; }

namespace {

DragResult heightStep(const DragInput &in, DragResult out)
{
    if (in.dy > 0) {
        out.editorHeight += in.dy;
        out.arrowTop += in.dy;
        out.rowsBelowShift = in.dy;
    } else if (in.dy < 0) {
        if (in.editorHeight + in.dy >= minimumEditorHeight) {
            out.editorHeight += in.dy;
            out.arrowTop += in.dy;
            out.rowsBelowShift = in.dy;
        } else {
            // Clamped: the arrow comes up only as far as the editor's bottom edge.
            out.editorHeight = minimumEditorHeight;
            // An arrow already at or above this place stays put; without the test on lift, a
            // negative value would push the rows below down.
            const int lift = in.arrowTop - (in.editorTop + arrowBelowEditor);
            if (lift > 0) {
                out.arrowTop = in.editorTop + arrowBelowEditor;
                out.rowsBelowShift = -lift;
            }
        }
    }
    return out;
}

DragResult widthStep(const DragInput &in, DragResult out)
{
    if (in.dx < 0) {
        if (in.editorWidth + in.dx < minimumEditorWidth) {
            out.editorWidth = minimumEditorWidth;
            out.arrowLeft = in.editorLeft + out.editorWidth + arrowGap;
        } else {
            out.editorWidth += in.dx;
            out.arrowLeft += in.dx;
        }
    } else if (in.dx > 0) {
        // In a window 600 wide, an editor at 175 that is 370 wide and dragged by 20 would pass
        // 558, so it stops at width 383 with its arrow at 563.
        if (in.windowWidth - rightMargin < in.editorLeft + in.editorWidth + in.dx) {
            out.editorWidth = in.windowWidth - in.editorLeft - rightMargin;
            out.arrowLeft = in.editorLeft + out.editorWidth + arrowGap;
        } else {
            out.editorWidth += in.dx;
            out.arrowLeft += in.dx;
        }
    }
    return out;
}

} // namespace

DragResult dragStep(const DragInput &in)
{
    // The steps add to these current values, so dx and dy must be the movement since this geometry
    // was taken, not since the press.
    DragResult out{in.editorWidth, in.editorHeight, in.arrowLeft, in.arrowTop, 0};
    return in.mode == 0 ? heightStep(in, out) : widthStep(in, out);
}

} // namespace SingleRecordForm
