/*
 * Runs a callback and turns three runtime exception types into a message box each, dropping other
 * runtime ones, so the caller carries on afterwards.
 */
#include "editors/OpeningFailures.h"

#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"

namespace OpeningFailures {

void runReported(const std::function<void()> &open)
{
    // An exception that matches no handler here still reaches the caller.
    try {
        open();
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("openviewereditor Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("openviewereditor Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("openviewereditor Type Mismatch"));
    } catch (const platform::RuntimeException &) {
    }
}

} // namespace OpeningFailures
