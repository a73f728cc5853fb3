#pragma once
// A guarded pointer to a window of class T that code below T can still read: it is kept as a
// platform window, so reading it as one (window()) needs no knowledge of T, while code that
// knows T reads it as a T. Only a T (or null) can be stored. It reads as null once the
// window has been destroyed.
#include <QtCore/QPointer>

#include <cstddef>

namespace platform {
class Window;
}

template <class T> class WindowPointer {
public:
    WindowPointer &operator=(T *window)
    {
        window_ = window;
        return *this;
    }
    WindowPointer &operator=(std::nullptr_t)
    {
        window_.clear();
        return *this;
    }

    T *data() const { return static_cast<T *>(window_.data()); }
    operator T *() const { return data(); }
    T *operator->() const { return data(); }
    T &operator*() const { return *data(); }

    // The window as a platform window, for the layers that do not know T.
    platform::Window *window() const { return window_.data(); }

    template <class X> friend bool operator==(const QPointer<X> &guarded, const WindowPointer &pointer)
    {
        return guarded.data() == pointer.window();
    }

private:
    QPointer<platform::Window> window_;
};
