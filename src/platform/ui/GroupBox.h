#pragma once
// A captioned frame around other controls (they lie in it through setContainer).
#include "platform/ui/Control.h"

class QGroupBox;

namespace platform {

class GroupBox : public Control {
    Q_OBJECT
public:
    explicit GroupBox(QWidget *parent = nullptr);
    QString Caption() const;
    void setCaption(const QString &caption);

private:
    QGroupBox *box_;
};

} // namespace platform
