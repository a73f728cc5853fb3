#pragma once
// A thin line that sets areas apart: horizontal when wider than high.
#include "platform/ui/Control.h"

namespace platform {

class Separator : public Control {
    Q_OBJECT
public:
    explicit Separator(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace platform
