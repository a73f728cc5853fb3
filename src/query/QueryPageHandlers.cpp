// Handlers of the SQL Query page's editor, tab strip and bar: the editor's change handling
// (colouring, the current tab's text, the Back/Forward record), Enter to run, tabs, text size,
// Back and Forward and the splitter between the editor and the result list.
#include "controls/FooterBarCanvas.h"
#include "controls/TabControlCanvas.h"
#include "controls/ResultListbox.h"
#include "core/RichTextModule.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"
#include "platform/ui/MouseCursor.h"
#include "platform/memory/SecretMemory.h"
#include "platform/ui/TextArea.h"
#include "sqltext/SqlKeyMask.h"
#include "query/QueryPage.h"

#include <QtWidgets/QTextEdit>

namespace {
// The editor keeps at most this many recorded texts.
constexpr int kMaxRecordedTexts = 31;

// Puts a recorded text into the editor without recording it again. The flag is cleared
// afterwards too, in case an unchanged text raised no change.
void showRecordedText(QueryPage &page)
{
    page.dontaddundo = true;
    page.window.EditField2().setText(page.customqueryundos.at(int(page.customqueryundoindex)));
    page.dontaddundo = false;
}
} // namespace

void QueryPage::Canvas65_Action(FooterBarCanvas &)
{
    window.EditField2().setTextSize(window.EditField2().TextSize() + 1.0);
}

void QueryPage::Canvas66_Action(FooterBarCanvas &)
{
    window.EditField2().setTextSize(window.EditField2().TextSize() - 1.0);
}

// Forward: one newer recorded text.
void QueryPage::Canvas67_Action(FooterBarCanvas &)
{
    if (customqueryundoindex <= 0 || customqueryundos.isEmpty())
        return;
    --customqueryundoindex;
    showRecordedText(*this);
}

// Back: one older recorded text.
void QueryPage::Canvas68_Action(FooterBarCanvas &)
{
    if (customqueryundoindex >= customqueryundos.size() - 1)
        return;
    ++customqueryundoindex;
    showRecordedText(*this);
}

void QueryPage::SpecialQuerySplitter_MovedSplitter(FooterBarCanvas &, int64_t)
{
    FooterBarCanvas &splitter = window.SpecialQuerySplitter();
    const int top = splitter.Top();
    window.EditField2().setHeight(top - window.EditField2().Top());
    ResultListbox &list = ListBox2();
    list.setTop(top + splitter.Height());
    list.setHeight(StaticText5().Top() - 24 - list.Top());
    for (FooterBarCanvas *segment :
         {&Canvas39(), &Canvas391(), &Canvas65(), &Canvas66(), &Canvas67(), &Canvas68(), &runquerybutton()})
        segment->setTop(top);
}

void QueryPage::TabControlCanvas1_Change(TabControlCanvas &sender)
{
    window.EditField2().setText(sender.QueryStrings.value(int(sender.value())));
}

void QueryPage::EditField2_GotFocus(platform::TextArea &sender) { window.isfocus = &sender; }

void QueryPage::EditField2_TextChange(platform::TextArea &sender)
{
    const QString text = sender.Text();
    // No core file or other process may read a key typed here, from the moment it is typed. A
    // statement of megabytes is kept out unread: reading it for keys would stall the window.
    if (sender.HoldsLongText() || SqlKeyMask::carriesKey(text))
        platform::SecretMemory::KeepOutOfDumps();
    if (!text.isEmpty()) {
        if (!sender.HoldsLongText())
            RichTextModule::stylizetext(sender);
        if (dontaddundo) {
            dontaddundo = false;
        } else {
            customqueryundos.prepend(text);
            while (customqueryundos.size() > kMaxRecordedTexts)
                customqueryundos.removeLast();
        }
        Canvas68().setEnabled(customqueryundoindex < customqueryundos.size() - 1);
        Canvas67().setEnabled(customqueryundoindex > 0);
    }
    TabControlCanvas &tabs = TabControlCanvas1();
    const int current = int(tabs.value());
    if (current >= 0 && current < tabs.QueryStrings.size())
        tabs.QueryStrings[current] = text;
}

void QueryPage::EditField2_Open(platform::TextArea &sender)
{
    sender.textEdit()->viewport()->setCursor(Qt::IBeamCursor);
}

void QueryPage::EditField2_MouseEnter(platform::TextArea &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::IBeam());
}

void QueryPage::EditField2_MouseExit(platform::TextArea &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::Arrow());
}

// Enter (not Return) runs the query while the Run Query button is enabled; an empty editor
// lets the key through.
bool QueryPage::EditField2_KeyDown(platform::TextArea &sender, const QString &key)
{
    if (key != QString(QChar(3)))
        return false;
    if (sender.Text().isEmpty())
        return false;
    if (runquerybutton().isEnabled())
        runquerybutton().push();
    return true;
}

void QueryPage::Canvas39_Action(FooterBarCanvas &)
{
    TabControlCanvas &tabs = TabControlCanvas1();
    const QString title = QStringLiteral("Tab ") + QString::number(tabs.TabCount() + 1);
    tabs.TabTitles << title;
    tabs.selected.resize(size_t(tabs.TabTitles.size()), false);
    while (tabs.QueryStrings.size() < tabs.TabTitles.size())
        tabs.QueryStrings << QString();
    const int64_t width = TabControlCanvas::measuredTabWidth(title);
    tabs.tabWidths.push_back(width);
    tabs.totaltabswidth += width;
    tabs.Refresh();
}

void QueryPage::Canvas391_Action(FooterBarCanvas &)
{
    TabControlCanvas &tabs = TabControlCanvas1();
    for (int i = 0; i < tabs.QueryStrings.size(); ++i) {
        tabs.QueryStrings[i].clear();
        window.EditField2().setText(QString());
        window.EditField2().update();
    }
}
