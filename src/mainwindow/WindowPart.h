#pragma once
// A piece of one main window's state that a folder above the window keeps for it: what the
// background tasks, the editors and the pages share of a window (the content load, the record
// writes, ...) lives in such a part, declared in the lowest folder that uses it. The window owns
// its parts and destroys them with itself (after its page objects, before its controls), but
// never names their classes, which stand above it. A part's class reaches the window's instance
// through of(window), which makes it on first use:
//
//     class ContentLoadState : public WindowPart {
//     public:
//         explicit ContentLoadState(MainWindowBase &window);
//         static ContentLoadState &of(MainWindowBase &window) { return WindowPart::of<ContentLoadState>(window); }
//
// A part that needs the whole window (the menu commands) takes a TABLEBROWSER in its constructor
// and is reached with one.
//     };
#include <memory>
#include <vector>

class MainWindowBase;

class WindowPart {
public:
    virtual ~WindowPart() = default;

    // The window's part of class `Part`, made (from the window) when it has none yet.
    template <class Part, class Window> static Part &of(Window &window)
    {
        if (Part *found = find<Part>(window))
            return *found;
        return static_cast<Part &>(adopt(window, std::make_unique<Part>(window)));
    }
    // The window's part that is a `Part` (its class, or a view of it that a lower folder declares
    // and the part implements), or null when it has none: nothing is made.
    template <class Part> static Part *find(const MainWindowBase &window)
    {
        for (const auto &part : partsOf(window))
            if (auto *found = dynamic_cast<Part *>(part.get()))
                return found;
        return nullptr;
    }

private:
    static const std::vector<std::unique_ptr<WindowPart>> &partsOf(const MainWindowBase &window);
    static WindowPart &adopt(MainWindowBase &window, std::unique_ptr<WindowPart> part);
};
