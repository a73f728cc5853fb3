#pragma once
// A frame in the highlight colour laid over a control whose own face is made of child widgets
// (which would cover a frame the control painted itself). It follows the control's size, lets
// every mouse event through, and shows only while the control has the keyboard focus.
#include <QtWidgets/QWidget>

namespace platform {

class FocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit FocusFrame(QWidget *framed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *framed_;
};

} // namespace platform
