#pragma once
// The controls of a window and the content area they live in: the registry that finds each
// by name (a control set's members by name and index), the order the keyboard visits them in,
// and the push buttons that Return and Escape press. The base of every window (see Window).
//
// A control set keeps contiguous indexes: closing a member moves the members above it down one
// index, so a set's indexes stay 0 to n-1.
#include "platform/ui/Control.h"
#include "platform/system/RuntimeExceptions.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <map>
#include <vector>

namespace platform {

class PushButton;
class Toolbar;

class WindowControls : public QDialog {
    Q_OBJECT
public:
    explicit WindowControls(QWidget *parent = nullptr);
    ~WindowControls() override;

    // The widget the controls live in (for tests and the few callers that need Qt itself).
    QWidget *contentArea() const { return content_; }

    // Makes a control of class T (constructed with `args`), adds it under `name` (a set
    // member under `name` and `index`) and returns it; the window owns it from now on.
    template <class T, class... Args> T &NewControl(const QString &name, int index, Args &&...args)
    {
        auto *control = new T(std::forward<Args>(args)...);
        AddControl(control, name, index);
        return *control;
    }
    template <class T> T &NewControl(const QString &name) { return NewControl<T>(name, -1); }
    // Adds an existing control; a toolbar goes above the content area.
    void AddControl(Control *control, const QString &name, int index = -1);
    // Null when no control is registered under the name (and index).
    Control *FindControl(const QString &name, int index = -1) const;
    // The control registered under the name (and index) as a T: NilObjectException when
    // there is none, IllegalCastException when it is of another class.
    template <class T> T &ControlAs(const QString &name, int index = -1) const
    {
        Control *control = FindControl(name, index);
        if (!control)
            throw NilObjectException();
        return controlAs<T>(*control);
    }
    // Every control, in the order they were added.
    std::vector<Control *> Controls() const;
    int ControlCount() const { return int(controls_.size()); }
    // Indexes of the members of a control set, in ascending order.
    std::vector<int> SetIndexes(const QString &name) const;
    // Called by Control::Close. Closing a set member moves the members above it down one
    // index, so a set's indexes stay 0 to n-1.
    void removeControl(Control *control);
    // Shows each control as its flags, page and container say (after a page change).
    void updateControlsShown();
    // Puts the focusable controls in TabIndex order (the creation steps call it last).
    void applyTabOrder();
    PushButton *DefaultButton() const;
    PushButton *CancelButton() const;
    // Takes the keyboard focus from every control of the window (the focused one gets its
    // LostFocus at once).
    void ClearFocus();

    Toolbar *toolbar() const { return toolbar_; }

protected:
    // Puts a toolbar that was added above the content area.
    virtual void placeToolbar(Toolbar *toolbar) = 0;

    QWidget *content_ = nullptr;
    Toolbar *toolbar_ = nullptr;

private:
    static QString registryKey(const QString &name, int index);
    void closeSetGap(const QString &name, int closedIndex);

    std::vector<QPointer<Control>> controls_;
    std::map<QString, QPointer<Control>> registry_;
};

} // namespace platform
