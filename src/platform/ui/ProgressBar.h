#pragma once
// The toolkit's own progress bar: a determinate bar of Value out of Maximum, or, while
// Maximum is 0, the indeterminate bar the window system animates by itself.
#include "platform/ui/Control.h"

class QProgressBar;

namespace platform {

class ProgressBar : public Control {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *parent = nullptr);

    int Maximum() const { return maximum_; }
    void setMaximum(int maximum);
    int Value() const { return value_; }
    void setValue(int value);
    bool Indeterminate() const { return maximum_ == 0; }

    QProgressBar *progressBar() const { return bar_; }

private:
    void apply();

    QProgressBar *bar_;
    int maximum_ = 100;
    int value_ = 0;
};

} // namespace platform
