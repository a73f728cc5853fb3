/*
 * Builds a sheet for setting one column across many rows, and carries its state from opening to
 * closing. The controls are created under string names and looked up again by those names, so the
 * accessors work only once creation has run. Opening captures the parent window and fills the
 * column popup from that window's field list. Okay turns the controls into arguments for the
 * content page's setglobalvalue; the writing flag then blocks keys and buttons until finishwriting
 * closes the sheet.
 */
#include "content/setglobalvaluewindow.h"

#include "content/ContentPage.h"
#include "core/Module1.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/TextArea.h"

namespace {
// Does not own the window: the QPointer turns null by itself when the closed window is deleted, so
// no dangling pointer is left here.
QPointer<setglobalvaluewindow> sharedInstance;

// Bounds are in window coordinates, also for controls later placed in a group box. The locks set
// here are a default that a caller may override afterwards, as EditField1 does.
template <class T> T &makeControl(platform::Window &window, const char *name, int left, int top, int width, int height)
{
    auto &control = window.NewControl<T>(QString::fromLatin1(name));
    control.setBounds(left, top, width, height);
    control.setLocks(true, true, false, false);
    return control;
}
} // namespace

setglobalvaluewindow::setglobalvaluewindow()
{
    Layout();
    CreateControls();
}

setglobalvaluewindow &setglobalvaluewindow::Shared()
{
    // Both tests are needed: the pointer is null before first use and after deletion, while
    // IsClosed covers a window that has closed but still exists.
    if (!sharedInstance || sharedInstance->IsClosed()) {
        sharedInstance = new setglobalvaluewindow();
        sharedInstance->setDeleteOnClose(true);
    }
    return *sharedInstance;
}

setglobalvaluewindow *setglobalvaluewindow::Current()
{
    return sharedInstance && !sharedInstance->IsClosed() ? sharedInstance.data() : nullptr;
}

void setglobalvaluewindow::Layout()
{
    setTitle(QStringLiteral("Set Global Value"));
    setFrame(Frame::Sheet);
    setContentSize(356, 333);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(true);
    setBackColor(QColor(0xEF, 0xEF, 0xEF)); // under the fixed red warning
}

void setglobalvaluewindow::CreateControls() { _CreateControls0(); }

// The group box must exist first, since the radio takes it as its container. Positions are not
// relative to it: RadioButton1 at 82,76 sits 6 right of and 7 below the corner of GroupBox1 at
// 76,69.
void setglobalvaluewindow::createRadio(const char *name, int left, int top, int width, const char *caption, bool on,
                                       platform::Control &group)
{
    auto &radio = makeControl<platform::RadioButton>(*this, name, left, top, width, 18);
    radio.setContainer(&group);
    radio.setCaption(QString::fromLatin1(caption));
    radio.setTextSize(10);
    radio.setValue(on);
}

void setglobalvaluewindow::createLabel(const char *name, int left, int top, int width, int height, const char *text)
{
    auto &label = makeControl<platform::Label>(*this, name, left, top, width, height);
    label.setText(QString::fromLatin1(text));
    label.setTextSize(12);
}

// The name strings must match the accessor names exactly, because the accessors search by them.
// Renaming a control means changing both places.
void setglobalvaluewindow::_CreateControls0()
{
    auto &rows = makeControl<platform::GroupBox>(*this, "GroupBox1", 76, 69, 259, 30);
    rows.TabIndex = 0;
    createRadio("RadioButton1", 82, 76, 118, "All Rows in Listbox", true, rows);
    createRadio("RadioButton2", 204, 76, 130, "Only Selected Rows", false, rows);
    auto &column = makeControl<platform::PopupMenu>(*this, "PopupMenu1", 76, 37, 259, 20);
    column.setTextSize(12);
    column.TabIndex = 1;
    createLabel("StaticText1", 20, 37, 62, 20, "Column:");
    auto &value = makeControl<platform::TextArea>(*this, "EditField1", 76, 110, 260, 84);
    value.setLocks(true, true, true, false);
    value.setTextSize(11);
    value.setAcceptTabs(false);
    value.TabIndex = 2;
    createLabel("StaticText2", 20, 106, 57, 21, "Value:");
    auto &progress = makeControl<platform::ProgressBar>(*this, "ProgressBar1", 76, 261, 259, 12);
    progress.setMaximum(100);
    progress.setValue(0);
    progress.setVisible(false);
    createLabel("StaticText3", 20, 74, 57, 21, "Rows:");
    createLabel("StaticText4", 20, 208, 57, 21, "Method:");
    auto &method = makeControl<platform::GroupBox>(*this, "GroupBox2", 76, 203, 259, 51);
    method.TabIndex = 3;
    createRadio("RadioButton3", 82, 210, 61, "Replace", true, method);
    createRadio("RadioButton4", 150, 210, 88, "Append Start", false, method);
    createRadio("RadioButton5", 244, 209, 81, "Append End", false, method);
    auto &insertcr = makeControl<platform::CheckBox>(*this, "CheckBox1", 191, 230, 134, 20);
    insertcr.setContainer(&method);
    insertcr.setCaption(QStringLiteral("Insert carriage return"));
    insertcr.setTextSize(10);
    // Starts disabled to agree with RadioButton3 (Replace), which starts on; the radio handlers
    // keep the two in step from here.
    insertcr.setEnabled(false);
    auto &warning = makeControl<platform::Label>(*this, "StaticText5", 20, 11, 315, 20);
    warning.setText(QStringLiteral("Danger: You are about to edit multiple records."));
    warning.setTextSize(11);
    warning.setBold(true);
    warning.setUnderline(true);
    warning.setTextAlign(2);
    warning.setTextColor(QColor(0x9E, 0x1B, 0x08));
    auto &okay = makeControl<platform::PushButton>(*this, "PushButton1", 246, 293, 89, 20);
    okay.setCaption(QStringLiteral("Okay"));
    okay.TabIndex = 4;
    auto &cancel = makeControl<platform::PushButton>(*this, "PushButton2", 142, 293, 89, 20);
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.TabIndex = 5;

    // These accessors look the radios up by name, so the binding has to follow their creation. It
    // also follows the initial setValue calls, which therefore cannot reach these handlers.
    RadioButton3().Action = platform::Bind(this, &setglobalvaluewindow::RadioButton3_Action);
    RadioButton4().Action = platform::Bind(this, &setglobalvaluewindow::RadioButton4_Action);
    RadioButton5().Action = platform::Bind(this, &setglobalvaluewindow::RadioButton5_Action);
    okay.Action = platform::Bind(this, &setglobalvaluewindow::PushButton1_Action);
    cancel.Action = platform::Bind(this, &setglobalvaluewindow::PushButton2_Action);
    // Comes last, once the TabIndex values 0 to 5 have been assigned.
    applyTabOrder();
}

// Turns the accessor's own name into the lookup string, and does the lookup on each call. The type
// given must be the one the control was created with.
#define QS_CONTROL(Type, Name)                                                                                         \
    Type &setglobalvaluewindow::Name() const { return ControlAs<Type>(QStringLiteral(#Name)); }
QS_CONTROL(platform::GroupBox, GroupBox1)
QS_CONTROL(platform::RadioButton, RadioButton1)
QS_CONTROL(platform::RadioButton, RadioButton2)
QS_CONTROL(platform::PopupMenu, PopupMenu1)
QS_CONTROL(platform::Label, StaticText1)
QS_CONTROL(platform::TextArea, EditField1)
QS_CONTROL(platform::Label, StaticText2)
QS_CONTROL(platform::ProgressBar, ProgressBar1)
QS_CONTROL(platform::Label, StaticText3)
QS_CONTROL(platform::Label, StaticText4)
QS_CONTROL(platform::GroupBox, GroupBox2)
QS_CONTROL(platform::RadioButton, RadioButton3)
QS_CONTROL(platform::RadioButton, RadioButton4)
QS_CONTROL(platform::RadioButton, RadioButton5)
QS_CONTROL(platform::CheckBox, CheckBox1)
QS_CONTROL(platform::Label, StaticText5)
QS_CONTROL(platform::PushButton, PushButton1)
QS_CONTROL(platform::PushButton, PushButton2)
#undef QS_CONTROL

void setglobalvaluewindow::Event_Open()
{
    // Kept as a guarded pointer, so a later change of Module1::pwindow does not redirect this
    // sheet, and a destroyed parent reads as null when Okay is pressed.
    parentwindow = Module1::pwindow;
    if (!parentwindow)
        return;
    // Copies the field names in order but leaves out "serial" in any letter case: Serial, Name,
    // City gives Name, City, with Name preselected.
    platform::PopupMenu &columns = PopupMenu1();
    if (platform::PopupMenu *fields = ContentPage::of(*parentwindow).PopupMenu2(0))
        for (int i = 0; i < fields->ListCount(); ++i)
            if (fields->List(i).compare(QLatin1String("serial"), Qt::CaseInsensitive) != 0)
                columns.AddRow(fields->List(i));
    if (columns.ListCount() > 0)
        columns.setListIndex(0);
}

void setglobalvaluewindow::RadioButton3_Action(platform::RadioButton &button)
{
    // Acts only for the button that is now on, so a notice from one being switched off cannot undo
    // the other's setting. The box keeps its tick while disabled.
    if (button.Value())
        CheckBox1().setEnabled(false);
}

void setglobalvaluewindow::RadioButton4_Action(platform::RadioButton &button)
{
    if (button.Value())
        CheckBox1().setEnabled(true);
}

void setglobalvaluewindow::RadioButton5_Action(platform::RadioButton &button)
{
    if (button.Value())
        CheckBox1().setEnabled(true);
}

void setglobalvaluewindow::PushButton1_Action(platform::PushButton &)
{
    // Prevents a second write from starting while one is running.
    if (writing)
        return;
    platform::ProgressBar &progress = ProgressBar1();
    progress.setVisible(true);
    progress.repaint();
    // Stays empty if no radio is on, which ends in closing without writing. The carriage return
    // choice is read only for the append methods, so a tick left over from before has no effect on
    // replace.
    QString method;
    bool insertcr = false;
    if (RadioButton3().Value()) {
        method = QStringLiteral("replace");
    } else if (RadioButton4().Value()) {
        method = QStringLiteral("appendstart");
        insertcr = CheckBox1().Value();
    } else if (RadioButton5().Value()) {
        method = QStringLiteral("appendend");
        insertcr = CheckBox1().Value();
    }
    // The tests run left to right, so the parent is dereferenced only when it still exists. A true
    // result means finishwriting will be called later; it must not run inside this call, because
    // the assignment would then set writing again.
    writing = !method.isEmpty() && parentwindow &&
              ContentPage::of(*parentwindow)
                  .setglobalvalue(PopupMenu1().Text(), EditField1().Text(), RadioButton1().Value(), method, insertcr);
    // Nothing was started, so no completion will come and the sheet is closed here.
    if (!writing) {
        finishwriting();
        return;
    }
    // They are not enabled again: the sheet closes after writing, and Shared() then builds a new
    // one.
    PushButton1().setEnabled(false);
    PushButton2().setEnabled(false);
}

void setglobalvaluewindow::finishwriting()
{
    writing = false;
    platform::ProgressBar &progress = ProgressBar1();
    progress.setVisible(false);
    progress.repaint();
    Close();
}

void setglobalvaluewindow::PushButton2_Action(platform::PushButton &)
{
    // Keeps the sheet, and the progress bar in it, alive until the write ends.
    if (!writing)
        Close();
}

bool setglobalvaluewindow::Event_KeyDown(const QString &key)
{
    if (writing)
        return false;
    // Escape (27) and Return (13) or character 3 go through the buttons, so keys and clicks share
    // the same handlers.
    if (key == QString(QChar(27)))
        PushButton2().Push();
    else if (key == QString(QChar(13)) || key == QString(QChar(3)))
        PushButton1().Push();
    return false;
}
