#pragma once
// A top-level window of the program. (Grows with the control registry, locks, the close
// protocol and shared-instance accessors.)
#include <QtWidgets/QWidget>

namespace platform {

class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);

    QString Title() const { return windowTitle(); }
    void setTitle(const QString &title) { setWindowTitle(title); }
};

} // namespace platform
