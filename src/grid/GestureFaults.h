#pragma once
// The catch-all of the grid's mouse handlers: a fault of a known kind (a missing object, an
// index outside an array, a value of the wrong type) is reported in a message box under the
// handler's own prefix ("tablebrowsermousedown Out Of Bounds"); any other fault is dropped.
// What the handler had changed before the fault stays changed.
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"

#include <exception>

namespace GestureFaults {

// Runs `step`; on a fault reports it and returns `onFault`.
template <class R, class Step> R guarded(const char *prefix, R onFault, Step &&step)
{
    const QString head = QString::fromLatin1(prefix);
    try {
        return step();
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(head + QStringLiteral(" Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(head + QStringLiteral(" Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(head + QStringLiteral(" Type Mismatch"));
    } catch (const std::exception &) {
    }
    return onFault;
}

} // namespace GestureFaults
