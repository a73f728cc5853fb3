// The Content page's own controls, found by name in the window's control table.
#include "content/ContentPage.h"
#include "controls/FooterBarCanvas.h"
#include "controls/conjunctioncanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/TextField.h"

QS_PAGE_CONTROL(ContentPage, FooterBarCanvas, Canvas4)
QS_PAGE_CONTROL(ContentPage, platform::Rectangle, Rectangle2)
QS_PAGE_CONTROL(ContentPage, platform::Label, statictext23)
QS_PAGE_CONTROL(ContentPage, platform::Label, ORDERLabel)
QS_PAGE_CONTROL(ContentPage, platform::Canvas, Canvas71)
QS_PAGE_CONTROL(ContentPage, platform::PopupMenu, ORDERPopup)
QS_PAGE_CONTROL(ContentPage, VaziScrollbarClass, ScrollBar2)

// A search-row set's member of that index as the set's class; null when the set has no such
// member (rows come and go as the user adds and deletes them).
#define QS_PAGE_SET_CONTROL(Type, name)                                                                                \
    Type *ContentPage::name(int index) const                                                                           \
    {                                                                                                                  \
        platform::Control *member = window.FindControl(QStringLiteral(#name), index);                                  \
        return member ? &platform::controlAs<Type>(*member) : nullptr;                                                 \
    }
QS_PAGE_SET_CONTROL(platform::PopupMenu, PopupMenu2)
QS_PAGE_SET_CONTROL(platform::PopupMenu, PopupMenu3)
QS_PAGE_SET_CONTROL(platform::TextField, EditField1)
QS_PAGE_SET_CONTROL(platform::Canvas, subtractparam)
QS_PAGE_SET_CONTROL(platform::Canvas, addparam)
QS_PAGE_SET_CONTROL(platform::Canvas, parampopup)
QS_PAGE_SET_CONTROL(conjunctioncanvas, conjunction)
#undef QS_PAGE_SET_CONTROL
