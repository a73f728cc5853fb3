#pragma once
// A busy indicator that turns while it is on screen.
#include "platform/ui/Control.h"

#include <QtCore/QTimer>

namespace platform {

class ProgressWheel : public Control {
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget *parent = nullptr);
    // The step shown now (0..11); advances while the wheel is on screen.
    int step() const { return step_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer timer_;
    int step_ = 0;
};

} // namespace platform
