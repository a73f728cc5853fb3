#include "platform/Quitting.h"

#include "platform/Window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

enum class Stage { Running, Dismissing, Closing };

struct QuitState {
    Stage stage = Stage::Running;
    Quitting::Reason reason = Quitting::Reason::Command;
    // The boxes whose event loops run, innermost last.
    std::vector<QPointer<QWidget>> boxes;
};

QuitState &state()
{
    static QuitState quit;
    return quit;
}

// A message box ends as its Escape does (Cancel, No, or its only button); a window of the
// program as its close box does, which every dialog answers as its cancelling button.
void dismiss(QWidget *box)
{
    if (auto *message = qobject_cast<QMessageBox *>(box)) {
        QAbstractButton *button = message->escapeButton();
        for (QMessageBox::StandardButton escape : {QMessageBox::Cancel, QMessageBox::No})
            if (!button)
                button = message->button(escape);
        if (!button && message->buttons().size() == 1)
            button = message->buttons().first();
        if (button)
            button->click();
        else
            message->reject();
        return;
    }
    if (auto *window = qobject_cast<Window *>(box)) {
        window->Close(true);
        if (!window->IsClosed())
            window->hide();
        return;
    }
    box->close();
}

} // namespace

void Quitting::Request(Reason reason)
{
    QuitState &quit = state();
    if (quit.stage != Stage::Running)
        return;
    quit.stage = Stage::Dismissing;
    quit.reason = reason;
    dismissOpenBoxes();
    closeWindowsOnceUnwound();
}

bool Quitting::AnswersBoxes()
{
    const QuitState &quit = state();
    return quit.stage == Stage::Dismissing || (quit.stage == Stage::Closing && quit.reason == Reason::SessionEnd);
}

void Quitting::dismissOpenBoxes()
{
    // Innermost first: an outer box's loop cannot end before the inner ones have.
    const std::vector<QPointer<QWidget>> open = state().boxes;
    for (auto box = open.rbegin(); box != open.rend(); ++box)
        if (*box && (*box)->isVisible())
            dismiss(*box);
}

// The closed boxes' event loops end, and the code that showed them runs on, only once this
// call has returned to them: the windows close when none of them runs any more.
void Quitting::closeWindowsOnceUnwound()
{
    QTimer::singleShot(10, QCoreApplication::instance(), [] {
        QuitState &quit = state();
        std::erase_if(quit.boxes, [](const QPointer<QWidget> &box) { return box.isNull(); });
        if (!quit.boxes.empty()) {
            dismissOpenBoxes();
            closeWindowsOnceUnwound();
            return;
        }
        quit.stage = Stage::Closing;
        const bool closed = Window::CloseAllWindows();
        quit.stage = Stage::Running;
        if (closed)
            QCoreApplication::quit();
    });
}

Quitting::BoxShown::BoxShown(QWidget *box) : box_(box) { state().boxes.emplace_back(box); }

Quitting::BoxShown::~BoxShown()
{
    auto &boxes = state().boxes;
    const auto found = std::find(boxes.rbegin(), boxes.rend(), box_);
    if (found != boxes.rend())
        boxes.erase(std::next(found).base());
}

} // namespace platform
