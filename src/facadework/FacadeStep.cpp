#include "facadework/FacadeStep.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/HeldInput.h"
#include "facadework/FacadeRead.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <utility>

namespace FacadeStep {

namespace {

// Gives the window's input back however `apply` ends, a throw included.
class InputBack {
public:
    explicit InputBack(MainWindowBase &window) : window_(&window) {}
    ~InputBack()
    {
        if (window_)
            platform::HeldInput::release(*window_);
    }
    InputBack(const InputBack &) = delete;
    InputBack &operator=(const InputBack &) = delete;

private:
    QPointer<MainWindowBase> window_;
};

// The windows whose steps run in place now, with how many InPlace hold each; UI thread only.
QHash<const MainWindowBase *, int> &inPlace()
{
    static QHash<const MainWindowBase *, int> windows;
    return windows;
}

} // namespace

InPlace::InPlace(MainWindowBase &window) : window_(&window) { ++inPlace()[window_]; }

InPlace::~InPlace()
{
    if (--inPlace()[window_] <= 0)
        inPlace().remove(window_);
}

void run(MainWindowBase &window, std::function<void(SuperDatabaseClass &)> reads,
         std::function<void(MainWindowBase &, const QString &fault)> apply)
{
    // A throw where the step runs in place leaves for the command's handler, as it always did.
    FacadeRead::run(window, std::move(reads), std::move(apply), FacadeRead::Thrown::ToTheHandler,
                    inPlace().contains(&window) ? FacadeRead::Where::InPlace : FacadeRead::Where::ByConnection,
                    [&window](FacadeRead::Apply apply) -> FacadeRead::Apply {
                        platform::HeldInput::hold(window);
                        return [apply = std::move(apply)](MainWindowBase &shown, const QString &fault) {
                            const InputBack back(shown);
                            apply(shown, fault);
                        };
                    });
}

} // namespace FacadeStep
