// The single-record view's window: its frame, its thirteen controls with the control-set
// templates, the making of set members, and the control accessors.
#include "editors/SINGLERECORDVIEW.h"

#include "editors/SingleRecViewScrollBar.h"
#include "editors/SingleRecordForm.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/system/Timer.h"

#include <QtGui/QWheelEvent>

#include <type_traits>

namespace {

// Design values of the three editor sets: place of the template, width, one line or several.
struct EditorDesign {
    // `set` is both the key editorDesign looks up and the name the template is registered under,
    // so the names passed in createTemplates must match it exactly.
    const char *set;
    int left;
    int top;
    int width;
    bool multiline;
};
// The tops are negative so that each 21 pixel high template ends above the content area: -109 + 21
// = -88, -76 + 21 = -55 and -43 + 21 = -22.
constexpr EditorDesign editorDesigns[] = {
    {"FieldData", 237, -109, 540, true},
    {"FieldDataSingleLine", 237, -76, 150, false},
    {"FieldDataMultiline", 237, -43, 540, true},
};

struct LabelDesign {
    const char *set;
    int left;
    int width;
    const char *text;
    const char *font;
    // Kept as a plain QRgb so the table can be constexpr; applyDesign makes the QColor from it.
    QRgb color;
};
constexpr LabelDesign labelDesigns[] = {
    {"Label1", 20, 126, "Column Name", "System", qRgb(0, 0, 0)},
    {"Label2", 152, 80, "TimeStamp", "Monaco", qRgb(20, 24, 191)},
};
constexpr int labelTemplateTop = -43;

struct ButtonDesign {
    const char *name;
    int left;
    const char *caption;
    int tabIndex;
    // A member pointer lets the one loop in createFixedControls bind each button to its own
    // handler.
    void (SINGLERECORDVIEW::*handler)(platform::PushButton &);
};
const ButtonDesign buttonDesigns[] = {
    {"PushButton3", 702, "Update", 17, &SINGLERECORDVIEW::PushButton3_Action},
    {"PushButton2", 601, "Cancel", 18, &SINGLERECORDVIEW::PushButton2_Action},
    {"PushButton1", 500, "Close", 19, &SINGLERECORDVIEW::PushButton1_Action},
};

// A set name missing from the table throws instead of returning a default, so a new editor set
// needs its row in editorDesigns before newMember can make its controls.
const EditorDesign &editorDesign(const QString &set)
{
    for (const EditorDesign &design : editorDesigns)
        if (set == QLatin1String(design.set))
            return design;
    throw platform::NilObjectException();
}

const LabelDesign &labelDesign(const QString &set)
{
    for (const LabelDesign &design : labelDesigns)
        if (set == QLatin1String(design.set))
            return design;
    throw platform::NilObjectException();
}

// Gives an editor its template place, also when it is made for a field row: the caller must then
// move it to its row. Only multi-line editors get the third lock.
void applyDesign(FormDataTextArea &editor, const EditorDesign &design)
{
    editor.setBounds(design.left, design.top, design.width, 21);
    editor.setLocks(true, true, design.multiline, false);
    editor.setSingleLine(!design.multiline);
    editor.setTabStop(false);
    editor.setAcceptTabs(false);
    editor.setTextFont(QStringLiteral("System"));
    editor.setTextSize(0);
    editor.setTextColor(Qt::black);
    editor.setBackColor(Qt::white);
}

void applyDesign(ScrollingLabel &label, const LabelDesign &design)
{
    label.setBounds(design.left, labelTemplateTop, design.width, 20);
    label.setLocks(true, true, false, false);
    label.setText(QString::fromLatin1(design.text));
    label.setTextFont(QString::fromLatin1(design.font));
    label.setTextSize(0);
    label.setTextColor(QColor(design.color));
}

void applyArrowDesign(DragSingleViewCanvas &arrow)
{
    arrow.setBounds(782, -29, 9, 9);
    arrow.setLocks(false, true, false, false);
    // State 0 is what FieldResizeArrow_MouseDrag passes on as drag mode 0; any other state gives
    // mode 1.
    arrow.state(0);
}

} // namespace

SINGLERECORDVIEW::SINGLERECORDVIEW()
{
    Layout();
    CreateControls();
}

// Defined here, where Timer.h is included, because the header only forward-declares
// platform::Timer and the unique_ptr needs the whole type to delete it.
SINGLERECORDVIEW::~SINGLERECORDVIEW() = default;

SINGLERECORDVIEW &SINGLERECORDVIEW::instance() { return platform::SharedInstance<SINGLERECORDVIEW>(); }

void SINGLERECORDVIEW::Layout()
{
    setContentSize(825, 453);
    setMinimumContentSize(849, 150);
    setMaximumContentSize(32000, 32000);
    setTitle(QStringLiteral("Single Record View"));
    setFrame(Frame::Sheet);
    setResizeable(true);
    setBackColor(QColor(249, 249, 249));
}

// The tab order comes last because it needs the controls to exist and their TabIndex values to be
// set, which both steps before it do.
void SINGLERECORDVIEW::CreateControls()
{
    createTemplates();
    createFixedControls();
    applyTabOrder();
}

// Makes a member of a control set with the set's design values and binding. It is registered
// under the set's name with the set's next free index (0 for the template), or, for an editor
// of a field row, under `name` with the row's index.
template <class T> T &SINGLERECORDVIEW::newMember(const QString &set, const QString &name, int index)
{
    // Read before the control is made, so the new member does not count itself. The last entry is
    // taken as the highest: an empty set gives 0, and a set holding 0, 1 and 2 gives 3.
    const std::vector<int> indexes = SetIndexes(set);
    T &control = name.isEmpty() ? NewControl<T>(set, indexes.empty() ? 0 : indexes.back() + 1)
                                : NewControl<T>(name, index);
    // The kind is chosen at compile time, since each applyDesign overload accepts only its own
    // control class. A FieldDataSet gets the editor design but no TextChange handler, so typing in
    // it marks nothing through this binding.
    if constexpr (std::is_base_of_v<FormDataTextArea, T>) {
        applyDesign(control, editorDesign(set));
        if constexpr (std::is_same_v<T, FieldDataSingleLine>)
            control.TextChange = platform::Bind(this, &SINGLERECORDVIEW::FieldDataSingleLine_TextChange);
        if constexpr (std::is_same_v<T, FieldDataMultiline>)
            control.TextChange = platform::Bind(this, &SINGLERECORDVIEW::FieldDataMultiline_TextChange);
    } else if constexpr (std::is_base_of_v<ScrollingLabel, T>) {
        applyDesign(control, labelDesign(set));
    } else {
        // Whatever is neither an editor nor a label is treated as a resize arrow, so a new kind of
        // member needs its own branch above.
        applyArrowDesign(control);
        control.MouseDrag = platform::Bind(this, &SINGLERECORDVIEW::FieldResizeArrow_MouseDrag);
    }
    return control;
}

void SINGLERECORDVIEW::createTemplates()
{
    // Each set is still empty here, so every newMember call in this method makes member 0, the
    // template. Rows made later start at 1, the lowest index the scrolling and clipping code
    // moves.
    newMember<FieldDataSet>(QStringLiteral("FieldData")).TabIndex = 1;
    auto &bar = NewControl<SingleRecViewScrollBar>(QStringLiteral("ScrollBar1"));
    bar.setBounds(810, 0, 16, 417);
    bar.setLocks(false, true, true, true);
    bar.setMinimum(0);
    // A starting range only: ReCalibrateScrollbarDelta sets the maximum from the last row's bottom
    // edge once there are field rows.
    bar.setMaximum(100);
    bar.setValue(0);
    // An arrow click moves the form by one field row; a 1-pixel step made the arrows useless.
    bar.setLineStep(SingleRecordForm::rowPitch);
    bar.setPageStep(20);
    bar.TabIndex = 4;
    // Bound after the range and value are set, so that setting up the bar does not run the scroll
    // handler.
    bar.ValueChanged = platform::Bind(this, &SINGLERECORDVIEW::ScrollBar1_ValueChanged);
    bar.MouseWheel = platform::Bind(this, &SINGLERECORDVIEW::ScrollBar1_MouseWheel);
    newMember<FieldDataSingleLine>(QStringLiteral("FieldDataSingleLine")).TabIndex = 6;
    newMember<FieldDataMultiline>(QStringLiteral("FieldDataMultiline")).TabIndex = 7;
    newMember<Label1>(QStringLiteral("Label1")).TabIndex = 8;
    newMember<Label2>(QStringLiteral("Label2")).TabIndex = 9;
    newMember<FieldResizeArrow>(QStringLiteral("FieldResizeArrow")).TabIndex = 11;
}

void SINGLERECORDVIEW::createFixedControls()
{
    auto &hint = NewControl<platform::Label>(QStringLiteral("Label3"));
    hint.setBounds(47, 531, 726, 20);
    hint.setLocks(true, false, true, true);
    hint.setText(
        QStringLiteral("Drag a file into a blob field to store it as a file.  Click the spring to recreate it."));
    hint.setTextSize(10);
    hint.setTextAlign(2);
    hint.TabIndex = 12;
    auto &canvas = NewControl<platform::Canvas>(QStringLiteral("Canvas5"));
    // The bottom edge, -1 + 418 = 417, matches the scroll bar's and leaves 453 - 417 = 36 pixels
    // of the design height for the button strip.
    canvas.setBounds(-1, -1, 813, 418);
    canvas.setLocks(true, true, true, true);
    canvas.lower(); // the form's background: every field row stands in front of it
    showDirtyTimer_ = std::make_unique<platform::Timer>();
    // The action captures `this`; the view owns the timer through showDirtyTimer_, so the timer is
    // destroyed along with it.
    showDirtyTimer_->Action = [this] { ShowDirtyTimer_Action(); };
    showDirtyTimer_->setPeriod(500);
    showDirtyTimer_->setMode(platform::Timer::ModeMultiple);
    for (const ButtonDesign &design : buttonDesigns) {
        auto &button = NewControl<platform::PushButton>(QString::fromLatin1(design.name));
        // The buttons are 89 wide and start 101 apart (500, 601, 702), which leaves 12 pixels
        // between them. At top 424 they stand below the form's bottom edge at 417.
        button.setBounds(design.left, 424, 89, 20);
        button.setLocks(false, false, true, true);
        button.setCaption(QString::fromLatin1(design.caption));
        button.TabIndex = design.tabIndex;
        button.Action = platform::Bind(this, design.handler);
    }
}

// ---- accessors ---------------------------------------------------------------------------

namespace {

template <class T> T *memberOf(const platform::Window &window, const char *set, int index)
{
    // A control of another class under that name and index gives null, just as a missing one does,
    // so callers have one case to test.
    return dynamic_cast<T *>(window.FindControl(QString::fromLatin1(set), index));
}

} // namespace

FormDataTextArea *SINGLERECORDVIEW::FieldData(int index) const
{
    // Index 0 must not go to Editor: that would find a template of the single-line or multi-line
    // set, not the FieldData one.
    return index == 0 ? memberOf<FormDataTextArea>(*this, "FieldData", 0) : Editor(index);
}

// Finds the editor by class and index, not by name, because a row's editor may be of either kind.
// The FieldData template is of neither class and is never returned. Each call walks the controls
// until it finds a match, so asking for every row in turn costs a walk per row.
FormDataTextArea *SINGLERECORDVIEW::Editor(int index) const
{
    for (platform::Control *control : Controls())
        if (control->Index() == index &&
            (dynamic_cast<FieldDataSingleLine *>(control) || dynamic_cast<FieldDataMultiline *>(control)))
            return static_cast<FormDataTextArea *>(control);
    return nullptr;
}

// Index 0 gives the template, not a row; field rows run from 1 to fieldcount.
ScrollingLabel *SINGLERECORDVIEW::Label1At(int index) const { return memberOf<Label1>(*this, "Label1", index); }
ScrollingLabel *SINGLERECORDVIEW::Label2At(int index) const { return memberOf<Label2>(*this, "Label2", index); }
DragSingleViewCanvas *SINGLERECORDVIEW::FieldResizeArrowAt(int index) const
{
    return memberOf<FieldResizeArrow>(*this, "FieldResizeArrow", index);
}
// Returns a reference, so it may be used only once createTemplates has made the bar.
SingleRecViewScrollBar &SINGLERECORDVIEW::ScrollBar1() const
{
    return ControlAs<SingleRecViewScrollBar>(QStringLiteral("ScrollBar1"));
}
platform::Canvas &SINGLERECORDVIEW::Canvas5() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas5")); }
platform::Label &SINGLERECORDVIEW::Label3() const { return ControlAs<platform::Label>(QStringLiteral("Label3")); }
platform::PushButton &SINGLERECORDVIEW::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &SINGLERECORDVIEW::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}
platform::PushButton &SINGLERECORDVIEW::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}

// ---- the buttons -------------------------------------------------------------------------

// Cancel and Close both close the form at once; marked changes are dropped unasked.
void SINGLERECORDVIEW::PushButton2_Action(platform::PushButton &) { Close(); }
void SINGLERECORDVIEW::PushButton1_Action(platform::PushButton &) { Close(); }

// The angle delta counts eighths of a degree, so a usual wheel notch toward the user, -120,
// becomes -15 and after the sign change moves the scroll bar's value up by 15. Devices that report
// pixel deltas are followed by those instead.
void SINGLERECORDVIEW::wheelEvent(QWheelEvent *event)
{
    // One unit of the form's wheel delta is one pixel; a positive delta scrolls toward the end.
    const QPoint pixels = event->pixelDelta().isNull() ? event->angleDelta() / 8 : event->pixelDelta();
    const QPointF at = event->position();
    Event_MouseWheel(int(at.x()), int(at.y()), -pixels.x(), -pixels.y());
    // Accepted even when the bar is disabled and nothing scrolled, so the wheel does not go on to
    // a parent widget.
    event->accept();
}

// The members the field rows are made of (SINGLERECORDVIEWRecord.cpp makes them).
template SINGLERECORDVIEW::Label1 &SINGLERECORDVIEW::newMember<SINGLERECORDVIEW::Label1>(const QString &,
                                                                                         const QString &, int);
// The template's body stands only in this source file, so a member class made from another one
// needs its own instantiation here, or the program does not link.
template SINGLERECORDVIEW::Label2 &SINGLERECORDVIEW::newMember<SINGLERECORDVIEW::Label2>(const QString &,
                                                                                         const QString &, int);
template SINGLERECORDVIEW::FieldDataSingleLine &
SINGLERECORDVIEW::newMember<SINGLERECORDVIEW::FieldDataSingleLine>(const QString &, const QString &, int);
template SINGLERECORDVIEW::FieldDataMultiline &
SINGLERECORDVIEW::newMember<SINGLERECORDVIEW::FieldDataMultiline>(const QString &, const QString &, int);
// This one compiles the last branch of newMember, the one that binds MouseDrag.
template SINGLERECORDVIEW::FieldResizeArrow &
SINGLERECORDVIEW::newMember<SINGLERECORDVIEW::FieldResizeArrow>(const QString &, const QString &, int);
