#pragma once
// A pair of small arrow buttons stacked on each other; Up and Down fire for each press (and
// repeat while held). As a Tab stop the pair is one control: it frames itself while it has the
// focus, and the Up and Down keys press its arrows.
#include "platform/ui/Control.h"

class QToolButton;

namespace platform {

class UpDownArrows : public Control {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    std::function<void(UpDownArrows &)> Up;
    std::function<void(UpDownArrows &)> Down;

    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *up_;
    QToolButton *down_;
};

} // namespace platform
