// The Views page object: how the window makes it and reaches it, its hooks and its controls.
#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressWheel.h"
#include "platform/TextArea.h"
#include "views/SHOWVIEWCOMPLETIONTIMER.h"
#include "views/ShowViewThreadRB.h"
#include "views/ViewsPage.h"
#include "views/ViewsPageFactory.h"

std::unique_ptr<MainWindowPage> makeViewsPage(TABLEBROWSER &window) { return std::make_unique<ViewsPage>(window); }

ViewsPage &ViewsPage::of(const TABLEBROWSER &window) { return ownedBy<ViewsPage>(window, MainWindowPage::Views); }

void ViewsPage::controlsCreated()
{
    Canvas61().Action = platform::Bind(this, &ViewsPage::Canvas61_Action);
    window.Canvas62().MovedSplitter = platform::Bind(this, &ViewsPage::Canvas62_MovedSplitter);
    Canvas632().Action = platform::Bind(this, &ViewsPage::Canvas632_Action);
    Canvas634().Action = platform::Bind(this, &ViewsPage::Canvas634_Action);
    Canvas63().Action = platform::Bind(this, &ViewsPage::Canvas63_Action);
    Canvas631().Action = platform::Bind(this, &ViewsPage::Canvas631_Action);
    Canvas635().Action = platform::Bind(this, &ViewsPage::Canvas635_Action);
    platform::TextArea &viewText = window.EditField5();
    viewText.GotFocus = platform::Bind(this, &ViewsPage::EditField5_GotFocus);
    viewText.TextChange = platform::Bind(this, &ViewsPage::EditField5_TextChange);
    viewText.Open = platform::Bind(this, &ViewsPage::EditField5_Open);
    viewText.MouseEnter = platform::Bind(this, &ViewsPage::EditField5_MouseEnter);
    viewText.MouseExit = platform::Bind(this, &ViewsPage::EditField5_MouseExit);
    bindViewsPageHandlers();
}

void ViewsPage::databaseOpened() { loadViews(); }

void ViewsPage::rolledBack() { loadViews(); }

#define QS_VIEWS_ACCESSOR(Type, name)                                                                                  \
    Type &ViewsPage::name() const { return window.ControlAs<Type>(QStringLiteral(#name)); }
QS_VIEWS_ACCESSOR(platform::PopupMenu, PopupMenu6)
QS_VIEWS_ACCESSOR(ViewEditorListbox, ListBox6)
QS_VIEWS_ACCESSOR(platform::Label, StaticText6)
QS_VIEWS_ACCESSOR(platform::Label, StaticText25)
QS_VIEWS_ACCESSOR(platform::ProgressWheel, ChasingArrows3)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas21)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas60)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas61)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas632)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas633)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas634)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas63)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas631)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas635)
QS_VIEWS_ACCESSOR(FooterBarCanvas, Canvas64)
#undef QS_VIEWS_ACCESSOR
