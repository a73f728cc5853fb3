#pragma once
// A push button. Return/Enter in its window pushes the default button, Escape the cancel
// button (Window::keyPressEvent), as the runtime's buttons do.
#include "platform/ui/Control.h"

class QPushButton;

namespace platform {

class PushButton : public Control {
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Default() const { return default_; }
    void setDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void setCancel(bool isCancel) { cancel_ = isCancel; }
    // Presses the button as a click does: Action runs when the button is enabled.
    void Push();

    std::function<void(PushButton &)> Action;

    QPushButton *button() const { return button_; }

protected:
    // A caption wider than the button widens it about its centre (see LayoutScale).
    QRect shownRect(const QRect &bounds) const override;
    void applyFont() override;

private:
    QPushButton *button_;
    bool default_ = false;
    bool cancel_ = false;
};

} // namespace platform
