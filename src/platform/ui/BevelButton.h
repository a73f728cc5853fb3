#pragma once
// A button with an icon and/or a caption. ButtonType 0 pushes, 1 toggles Value with each
// click, 2 sticks down once pressed (Value true until code clears it). Action fires on each
// click after Value has changed.
#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

class QToolButton;

namespace platform {

class BevelButton : public Control {
    Q_OBJECT
public:
    explicit BevelButton(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);
    PicturePtr Icon() const { return icon_; }
    void setIcon(const PicturePtr &icon);
    int ButtonType() const { return type_; }
    void setButtonType(int type);
    bool Value() const;
    void setValue(bool value);
    void Push();

    std::function<void(BevelButton &)> Action;

    QToolButton *button() const { return button_; }

private:
    QToolButton *button_;
    PicturePtr icon_;
    int type_ = 0;
};

} // namespace platform
