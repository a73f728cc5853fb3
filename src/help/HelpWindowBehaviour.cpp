// The help window's behaviour: opening and the author mode, showing a topic, painting the
// rows, renaming in place, the splitter, the resize grip, the keys, Save and Close.
#include "help/HelpWindow.h"

#include "controls/FooterBarCanvas.h"
#include "controls/WindowbottomRail36.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"

#include <QtCore/QtGlobal>
#include <QtGui/QCursor>

namespace {
const QColor selectedText(0xFF, 0xFF, 0xFF);
const QColor rowText(0x33, 0x66, 0xCC);
const QColor evenBand(0xEC, 0xF5, 0xFF);
// The grip never makes the window this short or shorter.
constexpr int gripMinimumHeight = 136;
// The window's minimum width, as its layout sets it.
constexpr int minimumContentWidth = 64;

// Texts keep CR as their line break; the text area works with LF.
QString forTextArea(QString text) { return text.replace(QChar(13), QChar(10)); }
} // namespace

QString HelpWindow::loginName()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

void HelpWindow::Event_Open()
{
    propagatetopics();
    // Help opens on its first topic, never on an empty pane.
    if (ListBox1().ListCount() > 0 && ListBox1().ListIndex() < 0) {
        ListBox1().setListIndex(0);
        ListBox1_CellClick(ListBox1(), 0, 0, 0, 0);
    }
    if (loginName().contains(authorWord(), Qt::CaseInsensitive))
        enterAuthorMode();
}

void HelpWindow::enterAuthorMode()
{
    authormode_ = true;
    PushButton1().setVisible(true);
    PushButton3().setVisible(true);
    PushButton4().setVisible(true);
    EditField1().setReadOnly(false);
    ListBox1().setEnableDragReorder(true);
}

bool HelpWindow::ListBox1_CellClick(platform::Listbox &, int row, int, int, int)
{
    clickedrow = row;
    dontupdatecontents = true;
    try {
        if (row < 0 || row >= contents.size())
            throw platform::OutOfBoundsException();
        EditField1().setText(forTextArea(contents[row]));
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("showhelptopic Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("showhelptopic Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("showhelptopic Type Mismatch"));
    } catch (const std::exception &) {
    }
    // Cleared on every path, so that a failed click does not stop later edits from being kept.
    dontupdatecontents = false;
    return false;
}

bool HelpWindow::ListBox1_CellTextPaint(platform::Listbox &list, platform::Graphics &g, int row, int column, int x,
                                        int y)
{
    g.ForeColor = list.Selected(row) ? selectedText : rowText;
    g.TextSize = 12;
    g.Bold = true;
    g.DrawString(list.Cell(row, column), x, y);
    return true;
}

bool HelpWindow::ListBox1_CellBackgroundPaint(platform::Listbox &, platform::Graphics &g, int row, int)
{
    if (row % 2 == 0) {
        g.ForeColor = evenBand;
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}

void HelpWindow::ListBox1_DoubleClick(platform::Listbox &list)
{
    if (list.ListIndex() >= 0)
        list.EditCell(list.ListIndex(), 0);
}

void HelpWindow::ListBox1_CellLostFocus(platform::Listbox &list, int row, int column)
{
    if (row >= 0 && row < topics.size())
        topics[row] = list.Cell(row, column);
}

void HelpWindow::Canvas51_MovedSplitter(FooterBarCanvas &, int64_t)
{
    const int left = Canvas51().Left(), width = Canvas51().Width(), windowWidth = Width();
    ListBox1().setWidth(left + 15);
    EditField1().setLeft(left + width - 1);
    EditField1().setWidth(windowWidth - (left + width) + 1);
    Canvas5().setWidth(left);
    Canvas52().setLeft(left + width);
    Canvas52().setWidth(windowWidth - (left + width));
    Canvas3().Refresh();
}

bool HelpWindow::Canvas6_MouseDown(platform::Canvas &, int, int)
{
    const QPoint screen = QCursor::pos();
    startx = screen.x();
    starty = screen.y();
    return true;
}

void HelpWindow::Canvas6_MouseDrag(platform::Canvas &, int, int) { gripStep(QCursor::pos()); }

void HelpWindow::gripStep(const QPoint &screen)
{
    const int dx = int(screen.x() - startx), dy = int(screen.y() - starty);
    if (Width() + dx < minimumContentWidth)
        return;
    const int height = Height() + dy > gripMinimumHeight ? Height() + dy : Height();
    setContentSize(Width() + dx, height);
    startx = screen.x();
    starty = screen.y();
}

bool HelpWindow::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27)))
        PushButton2().Push();
    return false;
}

void HelpWindow::PushButton1_Action(platform::PushButton &) { savehelpfile(); }

void HelpWindow::PushButton2_Action(platform::PushButton &) { Close(); }
