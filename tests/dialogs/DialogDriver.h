#pragma once
// Helpers of the dialog tests: act on the next modal dialog while it is shown (through the
// scripted UI service), and the user's gestures that end a dialog.
#include "dialogs/GenericDialog.h"
#include "platform/ui/PushButton.h"
#include "support/ScriptedUI.h"
#include "support/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <functional>

// Runs `act` on the next dialog shown modally, inside its blocking show.
template <class D> void whenShown(std::function<void(D &)> act)
{
    ScriptedUI::instance().dialogActions.push_back([act](QDialog *dialog) { act(dynamic_cast<D &>(*dialog)); });
}

inline void clickButton(platform::PushButton &button) { QTest::mouseClick(button.button(), Qt::LeftButton); }

// The close box: the window system asks the window to close.
inline void pressCloseBox(QWidget &window) { window.close(); }

// A key as the user types it into `target` (it reaches the dialog's key handler when the
// target does not take it).
inline void typeKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
}

// What ends a showing in the table-driven tests.
enum class Gesture { ClickConfirm, ClickCancel, Return, Enter, Escape, CloseBox };

inline const char *gestureName(Gesture gesture)
{
    switch (gesture) {
    case Gesture::ClickConfirm: return "click confirm";
    case Gesture::ClickCancel: return "click cancel";
    case Gesture::Return: return "Return";
    case Gesture::Enter: return "Enter";
    case Gesture::Escape: return "Escape";
    case Gesture::CloseBox: return "close box";
    }
    return "";
}

// Performs a gesture on a dialog whose confirming and cancelling buttons are given; keys go
// to `keyTarget` (the dialog, or its field to show that keys typed there count too).
inline void perform(Gesture gesture, QWidget &dialog, platform::PushButton &confirm, platform::PushButton &cancel,
                    QWidget *keyTarget)
{
    switch (gesture) {
    case Gesture::ClickConfirm: clickButton(confirm); break;
    case Gesture::ClickCancel: clickButton(cancel); break;
    case Gesture::Return: typeKey(keyTarget, Qt::Key_Return); break;
    case Gesture::Enter: typeKey(keyTarget, Qt::Key_Enter); break;
    case Gesture::Escape: typeKey(keyTarget, Qt::Key_Escape); break;
    case Gesture::CloseBox: pressCloseBox(dialog); break;
    }
}
