#pragma once
// A scroll bar, vertical when it is higher than wide. ValueChanged fires on every real change
// of Value: dragged, stepped, set by code, or pushed by a new Minimum/Maximum. MouseWheel sees a
// wheel turned over the bar first (deltas in whole steps, positive down); answering true takes
// the event, so the bar's own wheel scrolling is skipped.
#include "platform/ui/Control.h"

class QScrollBar;

namespace platform {

class ScrollBar : public Control {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget *parent = nullptr);

    int Value() const;
    void setValue(int value);
    int Minimum() const;
    void setMinimum(int minimum);
    int Maximum() const;
    void setMaximum(int maximum);
    int LineStep() const;
    void setLineStep(int step);
    int PageStep() const;
    void setPageStep(int step);

    std::function<void(ScrollBar &)> ValueChanged;
    std::function<bool(ScrollBar &, int x, int y, int deltaX, int deltaY)> MouseWheel;

    QScrollBar *scrollBar() const { return bar_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollBar *bar_;
};

} // namespace platform
