#include "resources/Cursors.h"

#include "platform/ui/MouseCursor.h"

using platform::MouseCursor;

namespace {

// The platform's own cursor shapes serve the four roles: they match the desktop's theme and
// have their hot spots where the desktop puts them.
std::shared_ptr<MouseCursor> once(std::shared_ptr<MouseCursor> &permaMouse, Qt::CursorShape shape)
{
    if (!permaMouse)
        permaMouse = std::make_shared<MouseCursor>(shape);
    return permaMouse;
}

} // namespace

std::shared_ptr<MouseCursor> resizerhor()
{
    static std::shared_ptr<MouseCursor> permaMouse;
    return once(permaMouse, Qt::SplitHCursor);
}

std::shared_ptr<MouseCursor> resizervert()
{
    static std::shared_ptr<MouseCursor> permaMouse;
    return once(permaMouse, Qt::SplitVCursor);
}

std::shared_ptr<MouseCursor> hand()
{
    static std::shared_ptr<MouseCursor> permaMouse;
    return once(permaMouse, Qt::ClosedHandCursor);
}

std::shared_ptr<MouseCursor> handpointer()
{
    static std::shared_ptr<MouseCursor> permaMouse;
    return once(permaMouse, Qt::PointingHandCursor);
}
