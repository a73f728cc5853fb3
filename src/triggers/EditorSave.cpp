#include "triggers/EditorSave.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Window.h"
#include "facadework/FacadeRead.h"

#include <QtCore/QPointer>

#include <utility>

namespace {
// The editor's own mark of a Save that waits, so that it outlives no editor.
constexpr char kRunning[] = "editorSaveRunning";

void setCommandsOn(const std::vector<QPointer<platform::PushButton>> &commands, bool on)
{
    for (const QPointer<platform::PushButton> &command : commands)
        if (command)
            command->setEnabled(on);
}
} // namespace

void EditorSave::run(MainWindowBase &window, platform::Window &editor,
                     const std::vector<platform::PushButton *> &commands,
                     std::function<void(SuperDatabaseClass &)> work, std::function<void(const QString &fault)> done)
{
    if (!window.mySuperDb)
        return;
    // A throw on a local file leaves for the command's handler, as it always did; on a server the
    // editor's commands are off while its work waits, and back on before its outcome is shown.
    FacadeRead::run(
        window, std::move(work), [done = std::move(done)](MainWindowBase &, const QString &fault) { done(fault); },
        FacadeRead::Thrown::ToTheHandler, FacadeRead::Where::ByConnection,
        [&editor, &commands](FacadeRead::Apply apply) -> FacadeRead::Apply {
            const std::vector<QPointer<platform::PushButton>> off(commands.begin(), commands.end());
            setCommandsOn(off, false);
            editor.setProperty(kRunning, true);
            QPointer<platform::Window> asking(&editor);
            return [asking, off, apply = std::move(apply)](MainWindowBase &owner, const QString &fault) {
                if (!asking)
                    return;
                asking->setProperty(kRunning, false);
                setCommandsOn(off, true);
                apply(owner, fault);
            };
        });
}

bool EditorSave::running(const platform::Window &editor) { return editor.property(kRunning).toBool(); }
