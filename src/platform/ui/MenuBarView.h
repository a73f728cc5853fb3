#pragma once
// One window's view of the shared menu model: a QMenuBar of that window with a QMenu per menu
// and a QAction per command, kept in step with the model's changes. Opening any of its menus
// (or a shortcut, see Window::event) runs the enabling pass first; a triggered action is
// dispatched through the model to this window. The commands belong to the window itself as
// well, so that their shortcuts work while the bar is not drawn (a sheet shows none).
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

class MenuBar;
class MenuItem;
class Window;

class MenuBarView : public QObject {
    Q_OBJECT
public:
    MenuBarView(MenuBar *model, Window *window);
    ~MenuBarView() override;

    QMenuBar *qtMenuBar() const { return bar_; }
    // Whether the bar is drawn in the window; its shortcuts work either way.
    void setBarShown(bool shown);
    // The action that shows `item` in this window (null when none does).
    QAction *actionFor(const MenuItem *item) const;
    // The item an action of this view shows.
    static MenuItem *itemOf(const QAction *action);

private:
    void rebuild();
    void fill(QMenu *menu, MenuItem &parent);
    QAction *addItem(QMenu *menu, MenuItem &item);
    void sync(QAction *action, const MenuItem &item);
    void onItemChanged(MenuItem *item);
    void onChildrenChanged(MenuItem *item);
    void onTriggered(QAction *action);
    void onAboutToShow();

    MenuBar *model_;
    Window *window_;
    QMenuBar *bar_;
};

} // namespace platform
