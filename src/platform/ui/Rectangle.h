#pragma once
// A filled box with a border, square or with round corners (CornerWidth/CornerHeight > 0).
// The top-left and bottom-right border colours may differ (a bevelled look). Clicks pass
// through to the window.
#include "platform/ui/Control.h"

namespace platform {

class Rectangle : public Control {
    Q_OBJECT
public:
    explicit Rectangle(QWidget *parent = nullptr);

    QColor FillColor = Qt::white;
    QColor TopLeftColor = Qt::black;
    QColor BottomRightColor = Qt::black;
    int BorderWidth = 1;
    int CornerWidth = 0;
    int CornerHeight = 0;
    // Sets both border colours.
    void setBorderColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace platform
