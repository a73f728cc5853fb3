// The single-record view's layout: scrolling the field rows, resizing an editor by dragging
// its arrow (the rows below follow), the scroll range, and clipping rows at the form's bottom.
// Every field row control keeps Top = InitialTop - the scroll value; whatever moves a row
// for another reason moves its home top by the same amount.
#include "editors/SINGLERECORDVIEW.h"

#include "editors/SingleRecViewScrollBar.h"
#include "editors/SingleRecordForm.h"

#include <QtGui/QRegion>

namespace {

// The home top of a field row control, or null for any other control.
int64_t *homeTopOf(platform::Control *control)
{
    if (auto *label = dynamic_cast<ScrollingLabel *>(control))
        return &label->InitialTop;
    if (auto *arrow = dynamic_cast<DragSingleViewCanvas *>(control))
        return &arrow->InitialTop;
    if (auto *editor = dynamic_cast<FormDataTextArea *>(control))
        return &editor->InitialTop;
    return nullptr;
}

// A row control is a member of Label1, Label2, FieldResizeArrow or one of the two editor sets
// (the FieldData template is none of these).
bool isRowControl(const platform::Control *control)
{
    return dynamic_cast<const SINGLERECORDVIEW::Label1 *>(control) ||
           dynamic_cast<const SINGLERECORDVIEW::Label2 *>(control) ||
           dynamic_cast<const SINGLERECORDVIEW::FieldResizeArrow *>(control) ||
           dynamic_cast<const SINGLERECORDVIEW::FieldDataSingleLine *>(control) ||
           dynamic_cast<const SINGLERECORDVIEW::FieldDataMultiline *>(control);
}

} // namespace

// ---- scrolling -----------------------------------------------------------------------------

void SINGLERECORDVIEW::ScrollBar1_ValueChanged(platform::ScrollBar &bar)
{
    for (platform::Control *control : Controls())
        if (isRowControl(control) && control->Index() >= 1)
            control->setTop(int(*homeTopOf(control) - bar.Value()));
    clipRowsToForm();
}

bool SINGLERECORDVIEW::ScrollBar1_MouseWheel(platform::ScrollBar &bar, int, int, int, int) { return !bar.Enabled(); }

bool SINGLERECORDVIEW::Event_MouseWheel(int, int, int, int deltaY)
{
    SingleRecViewScrollBar &bar = ScrollBar1();
    if (bar.Enabled())
        bar.setValue(bar.Value() + deltaY); // the bar keeps its value within its range
    return false;
}

// ---- the scroll range and clipping ----------------------------------------------------------

void SINGLERECORDVIEW::Event_Resized() { ReCalibrateScrollbarDelta(); }

void SINGLERECORDVIEW::ReCalibrateScrollbarDelta()
{
    FormDataTextArea *last = Editor(int(fieldcount));
    if (!last || fieldcount < 1)
        return;
    SingleRecViewScrollBar &bar = ScrollBar1();
    bar.setMaximum(SingleRecordForm::scrollMaximum(int(last->InitialTop) + last->Height(), bar.Height()));
    clipRowsToForm();
}

void SINGLERECORDVIEW::clipRowsToForm()
{
    // The rows stand where the window shows them: the form's bottom is measured likewise.
    const int bottom = shownRect(QRect(0, 0, Width(), Height() - SingleRecordForm::buttonStrip)).bottom() + 1;
    for (platform::Control *control : Controls()) {
        if (!isRowControl(control) || control->Index() < 1)
            continue;
        const int inside = bottom - control->y();
        control->setVisible(inside > 0);
        if (inside >= control->height())
            control->clearMask();
        else if (inside > 0)
            control->setMask(QRegion(0, 0, control->width(), inside));
    }
}

void SINGLERECORDVIEW::HideTheBleeders()
{
    const int bottom = Height() - SingleRecordForm::buttonStrip;
    for (platform::Control *control : Controls())
        if (isRowControl(control))
            control->setVisible(control->Top() + control->Height() <= bottom);
}

// ---- resizing an editor by its arrow --------------------------------------------------------

void SINGLERECORDVIEW::FieldResizeArrow_MouseDrag(platform::Canvas &canvas, int x, int y)
{
    auto &arrow = static_cast<DragSingleViewCanvas &>(canvas);
    const int dx = x - int(arrow.startx);
    const int dy = y - int(arrow.starty);
    if (!SingleRecordForm::isDragStep(dx, dy))
        return;
    arrow.theydragged = true;
    FormDataTextArea *editor = Editor(arrow.Index());
    if (!editor)
        return;
    SingleRecordForm::DragInput in;
    in.mode = arrow.state() == 0 ? 0 : 1;
    in.dx = dx;
    in.dy = dy;
    in.editorLeft = editor->Left();
    in.editorTop = editor->Top();
    in.editorWidth = editor->Width();
    in.editorHeight = editor->Height();
    in.arrowLeft = arrow.Left();
    in.arrowTop = arrow.Top();
    in.windowWidth = Width();
    const SingleRecordForm::DragResult out = SingleRecordForm::dragStep(in);
    editor->setBounds(editor->Left(), editor->Top(), out.editorWidth, out.editorHeight);
    arrow.InitialTop += out.arrowTop - arrow.Top();
    arrow.setBounds(out.arrowLeft, out.arrowTop, arrow.Width(), arrow.Height());
    if (out.rowsBelowShift > 0)
        moveRowsBelow(arrow.Index(), out.rowsBelowShift);
    else if (out.rowsBelowShift < 0)
        MoveHigherIndexControlsUp(arrow.Index(), out.rowsBelowShift);
    // The rows below now end elsewhere: the scroll range follows, so that the last row can
    // still be reached without a resize.
    ReCalibrateScrollbarDelta();
}

void SINGLERECORDVIEW::MoveHigherIndexControlsUp(int64_t rowindex, int64_t delta)
{
    if (delta >= 0)
        return;
    moveRowsBelow(rowindex, delta);
}

// Moves every row control below row `rowindex` by `delta` (down when positive), home tops too.
void SINGLERECORDVIEW::moveRowsBelow(int64_t rowindex, int64_t delta)
{
    for (platform::Control *control : Controls())
        if (isRowControl(control) && control->Index() > rowindex) {
            control->setTop(int(control->Top() + delta));
            *homeTopOf(control) += delta;
        }
}
