// The main window on a real file, each of its pages chosen with its toolbar button, and every
// other window of the program, opened over it, page by page, at its own size and again after a resize, and measured on the real widgets: each label's text fits
// in the rectangle the label has on screen, each list's columns
// share out the width its rows have by the list's column widths and fill it, each list's rows
// are tall enough for its font, each list's scroll bars show as the list is designed (always,
// as needed, never), and a sheet's title bar shows its main window's title while other windows
// show their own. Every window but a main window draws no menu bar, Tab moves through it in
// reading order, Return presses its default button and Escape closes it. A picture of each
// window and page is saved.
#include "app/MainWindowImportTarget.h"
#include "content/ColumnSelector.h"
#include "content/SortRecords.h"
#include "content/setglobalvaluewindow.h"
#include "controls/ResultListbox.h"
#include "core/Module1.h"
#include "dialogs/BarberPole.h"
#include "dialogs/GeneralApprovalModal.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "dialogs/InputApprovalModal.h"
#include "dialogs/InputApprovalSheet.h"
#include "dialogs/InputCheckboxModal.h"
#include "dialogs/InputCheckboxSheet.h"
#include "dialogs/SaveChangesModal.h"
#include "editors/tablevieweditorwin.h"
#include "editors/tableviewereditor1.h"
#include "help/AboutQuorSQLite.h"
#include "help/FeatureRequest.h"
#include "help/HelpWindow.h"
#include "help/bugreport.h"
#include "importexport/ExportQuorDump.h"
#include "importexport/ImportExportSheet.h"
#include "importexport/ImportWizard.h"
#include "importexport/SinglePopupModal.h"
#include "importexport/SinglePopupSheet.h"
#include "importexport/queryexport.h"
#include "mainwindow/ServerConnectionWindow.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/MainWindowRole.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ToolItem.h"
#include "platform/ui/UpDownArrows.h"
#include "preferences/Preferences.h"
#include "query/EditFavorites.h"
#include "structure/createindexmodal.h"
#include "support/HeldProgressSheet.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/WindowOnFile.h"
#include "triggers/CreateForeignKey.h"
#include "triggers/CreateTrigger.h"
#include "views/NewViewEditorSheet.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QTreeWidget>

#include <cmath>
#include <functional>
#include <numeric>

namespace {

using Mode = platform::Listbox::ScrollBarMode;

// How each list of the program is designed to scroll: horizontal bar, vertical bar.
template <class W> bool isA(const platform::Window &window) { return dynamic_cast<const W *>(&window) != nullptr; }

struct ListDesign {
    bool (*inWindow)(const platform::Window &);
    const char *list;
    Mode horizontal, vertical;
};
constexpr ListDesign listDesigns[] = {
    {&isA<TABLEBROWSER>, "ListBox2", Mode::Always, Mode::Always}, // query results
    {&isA<TABLEBROWSER>, "ListBox6", Mode::Always, Mode::Always}, // view results
    {&isA<TABLEBROWSER>, "ListBox3", Mode::Never, Mode::Always},  // table list
    {&isA<TABLEBROWSER>, "ListBox5", Mode::Never, Mode::Always},  // index list
    {&isA<TABLEBROWSER>, "ListBox1", Mode::Never, Mode::Always},  // triggers
    {&isA<HelpWindow>, "ListBox1", Mode::Never, Mode::Always},
    {&isA<SortRecords>, "ListBox1", Mode::Never, Mode::AsNeeded},
    {&isA<SortRecords>, "ListBox2", Mode::Never, Mode::AsNeeded},
    {&isA<ColumnSelector>, "ListBox1", Mode::Never, Mode::AsNeeded},
    {&isA<CreateTrigger>, "Listbox1", Mode::AsNeeded, Mode::AsNeeded},
    {&isA<ImportWizard>, "ListBox1", Mode::Never, Mode::Never},
    {&isA<ImportWizard>, "ListBox2", Mode::Never, Mode::Never},
    {&isA<ImportWizard>, "ListBox3", Mode::Never, Mode::AsNeeded},
    {&isA<Preferences>, "ListBox1", Mode::Never, Mode::Always},
    {&isA<EditFavorites>, "ListBox1", Mode::Never, Mode::AsNeeded},
    {&isA<ExportQuorDump>, "ListBox1", Mode::Never, Mode::AsNeeded},
};

const ListDesign *designOf(const platform::Window &window, const platform::Control &list)
{
    for (const ListDesign &design : listDesigns)
        if (design.inWindow(window) && list.Name() == QLatin1String(design.list))
            return &design;
    return nullptr;
}

// Whether a bar in `mode` shows rightly: always or never as set, as needed when it has a range.
bool barFollows(const QScrollBar *bar, Mode mode)
{
    switch (mode) {
    case Mode::Always: return bar->isVisible();
    case Mode::Never: return !bar->isVisible();
    case Mode::AsNeeded: return bar->isVisible() == (bar->maximum() > 0);
    }
    return false;
}

class EveryWindowReadsWell : public WindowOnFile {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(openOn(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, price REAL);"
                                          "CREATE INDEX t_by_name ON t(name);"
                                          "CREATE TRIGGER t_log AFTER INSERT ON t BEGIN SELECT 1; END;"
                                          "INSERT INTO t VALUES (1, 'pear', 1.5), (2, 'fig', 2.25);"),
                           QStringLiteral("t")));
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Module1::pwindow = window.get();
    }

    // Looks at the window as it is, every page of its page panels in turn.
    void inspect(platform::Window &w, const QString &shot)
    {
        showOwnHiddenLists(w);
        std::vector<platform::PagePanel *> panels;
        for (platform::Control *control : w.Controls())
            if (auto *panel = dynamic_cast<platform::PagePanel *>(control); panel && panel->ShownInWindow())
                panels.push_back(panel);
        if (panels.empty()) {
            inspectPage(w, shot);
            return;
        }
        for (platform::PagePanel *panel : panels) {
            const int shown = panel->Value();
            seen << QStringLiteral("[panel %1 of %2 pages]").arg(panel->Name()).arg(panel->PanelCount());
            for (int page = 0; page < panel->PanelCount(); ++page) {
                panel->setValue(page);
                inspectPage(w, shot + QStringLiteral("-page%1").arg(page));
            }
            panel->setValue(shown);
        }
    }

    // Lists that start hidden until the user chooses something are measured as they then show.
    static void showOwnHiddenLists(platform::Window &w)
    {
        for (platform::Control *control : w.Controls())
            if (auto *list = dynamic_cast<platform::Listbox *>(control); list && !list->Visible())
                list->setVisible(true);
    }

    void inspectPage(platform::Window &w, const QString &shot)
    {
        QApplication::processEvents();
        const QString where = QString::fromLatin1(w.metaObject()->className()) + QLatin1Char(' ') + shot;
        for (platform::Control *control : w.Controls()) {
            if (!control->isVisible())
                continue;
            if (auto *label = dynamic_cast<platform::Label *>(control)) {
                checkLabel(where, *label);
            } else if (auto *list = dynamic_cast<platform::Listbox *>(control)) {
                checkList(w, where, *list);
                checkRowsFitTheFont(where, *list, firstRowHeight(*list));
            } else if (auto *results = dynamic_cast<ResultListbox *>(control)) {
                checkList(w, where, *results);
                checkRowsFitTheFont(where, *results, results->ListCount() > 0 ? results->RowRect(0).height() : 0);
            }
        }
        checkOverlaps(w, where);
        if (checkTabs)
            checkTabOrder(w, where);
        saveScreenshot(&w, QStringLiteral("every-window-") + shot);
    }

    // Where a control's text shows, in the window's coordinates: a label's text as it
    // lies in the label, a check box's or radio button's caption beside its box; null for
    // other controls.
    static QRect textRect(const platform::Window &w, platform::Control &control)
    {
        if (auto *label = dynamic_cast<platform::Label *>(&control)) {
            const QLabel *shown = label->label();
            if (shown->text().trimmed().isEmpty())
                return {};
            const int flags = int(shown->alignment()) | (shown->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect text = QFontMetrics(shown->font()).boundingRect(shown->contentsRect(), flags, shown->text());
            return text.translated(shown->mapTo(&w, QPoint(0, 0)));
        }
        auto *button = control.findChild<QAbstractButton *>();
        if (!button || !(qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) ||
            button->text().isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<QCheckBox *>(button);
        const QRect room = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        const QRect text =
            QFontMetrics(button->font()).boundingRect(room, int(Qt::AlignLeft | Qt::AlignVCenter), button->text());
        return text.translated(button->mapTo(&w, QPoint(0, 0)));
    }

    static QRect placeIn(const platform::Window &w, const QWidget &control)
    {
        return {control.mapTo(&w, QPoint(0, 0)), control.size()};
    }

    // No text runs into another control: each label's and caption's text lies clear of every
    // other control shown (of another text, its text), except the controls it lies on
    // (backdrop pictures, group boxes, panels).
    void checkOverlaps(const platform::Window &w, const QString &where)
    {
        std::vector<platform::Control *> shown;
        for (platform::Control *control : w.Controls())
            if (control->isVisible() && control->width() > 0 && control->height() > 0)
                shown.push_back(control);
        for (platform::Control *control : shown) {
            const QRect text = textRect(w, *control);
            if (text.isNull())
                continue;
            for (platform::Control *other : shown) {
                if (other == control || placeIn(w, *other).contains(placeIn(w, *control)))
                    continue;
                const QRect otherText = textRect(w, *other);
                const QRect covered = otherText.isNull() ? placeIn(w, *other) : otherText;
                if (text.intersects(covered))
                    overlaps << QStringLiteral("%1: the text of %2 (%3, %4, %5 x %6) runs into %7 (%8, %9, %10 x %11)")
                                    .arg(where, control->Name())
                                    .arg(text.x())
                                    .arg(text.y())
                                    .arg(text.width())
                                    .arg(text.height())
                                    .arg(other->Name())
                                    .arg(covered.x())
                                    .arg(covered.y())
                                    .arg(covered.width())
                                    .arg(covered.height());
            }
        }
    }

    // A row of the list is at least as tall as a line of its font, descenders and underscores
    // included.
    static int firstRowHeight(platform::Listbox &list)
    {
        QTreeWidget *tree = list.tree();
        return tree->topLevelItemCount() == 0 ? 0 : tree->visualItemRect(tree->topLevelItem(0)).height();
    }

    // `row` is the height of the list's first row (0 for a list without rows).
    void checkRowsFitTheFont(const QString &where, const platform::Control &list, int row)
    {
        if (row == 0)
            return;
        const int line = QFontMetrics(list.font()).height();
        if (row < line + 2) // the style keeps a margin above and below the text
            shortRows << QStringLiteral("%1 %2: rows of %3 px for a line of %4 px")
                             .arg(where, list.Name())
                             .arg(row)
                             .arg(line);
    }

    // The platform control that holds the focus widget (null when it is none of the window's).
    static platform::Control *focusedControl(const platform::Window &w)
    {
        const std::vector<platform::Control *> controls = w.Controls();
        for (QWidget *at = QApplication::focusWidget(); at; at = at->parentWidget())
            if (auto *control = qobject_cast<platform::Control *>(at);
                control && std::find(controls.begin(), controls.end(), control) != controls.end())
                return control;
        return nullptr;
    }

    // Tab from the first control that takes the focus round to it again: each step goes to
    // the right on the same row or down to a later row.
    void checkTabOrder(platform::Window &w, const QString &where)
    {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QTest::keyClick(&w, Qt::Key_Tab); // the focus enters the window
        platform::Control *start = focusedControl(w);
        if (!start)
            return;
        std::vector<platform::Control *> cycle{start};
        for (int step = 0; step < 80; ++step) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus, Qt::Key_Tab);
            const bool textArea = qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus);
            if (QApplication::focusWidget() == focus && textArea)
                QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier); // a text area keeps its Tab
            if (QApplication::focusWidget() == focus && textArea)
                focus->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            platform::Control *now = focusedControl(w);
            if (!now || now == cycle.back())
                continue;
            if (const auto again = std::find(cycle.begin(), cycle.end(), now); again != cycle.end()) {
                cycle.erase(cycle.begin(), again); // round once: the cycle starts where it closed
                break;
            }
            cycle.push_back(now);
            QWidget *reached = QApplication::focusWidget();
            auto *button = qobject_cast<platform::Canvas *>(reached);
            const bool ownerDrawn = (button && button->isKeyboardButton()) ||
                                    qobject_cast<platform::UpDownArrows *>(reached);
            if (ownerDrawn && !framedInHighlight(*reached))
                unframedStops << where + QStringLiteral(": ") + now->Name();
        }
        // Round the whole cycle: in reading order only the step from the last control back to
        // the first goes backwards.
        std::vector<platform::Control *> visited = cycle;
        visited.push_back(cycle.front());
        QStringList order;
        QStringList backwards;
        for (size_t i = 0; i < visited.size(); ++i) {
            order << visited[i]->Name();
            if (i == 0)
                continue;
            const platform::Control *a = visited[i - 1];
            const platform::Control *b = visited[i];
            // Where each stands in the window (a page's controls count from the page's corner).
            const QPoint at = a->mapTo(&w, QPoint(0, 0));
            const QPoint to = b->mapTo(&w, QPoint(0, 0));
            const bool sameRow = std::abs(to.y() - at.y()) < std::max(1, std::min({a->Height(), b->Height(), 20}) / 2);
            const bool onward = sameRow ? to.x() > at.x() : to.y() > at.y();
            if (!onward)
                backwards << QStringLiteral("%1: Tab goes from %2 (%3, %4) back to %5 (%6, %7)")
                                 .arg(where, a->Name())
                                 .arg(at.x())
                                 .arg(at.y())
                                 .arg(b->Name())
                                 .arg(to.x())
                                 .arg(to.y());
        }
        if (backwards.size() > 1)
            tabJumps << QStringLiteral("%1 (Tab: %2)")
                            .arg(backwards.join(QStringLiteral("; ")), order.join(QLatin1Char(' ')));
        seen << where + QStringLiteral(" tabs: ") + order.join(QLatin1Char(' '));
        checkEveryInputIsReached(w, where, cycle);
    }
    // Every list, field, popup, push button and check box the window shows and lets the user
    // use is on the Tab cycle (radio buttons take the arrow keys within their group instead);
    // one that stands off the window, where nobody sees it, is none.
    void checkEveryInputIsReached(const platform::Window &w, const QString &where,
                                  const std::vector<platform::Control *> &cycle)
    {
        for (platform::Control *control : w.Controls()) {
            const bool input =
                qobject_cast<platform::Listbox *>(control) || qobject_cast<platform::TextField *>(control) ||
                qobject_cast<platform::TextArea *>(control) || qobject_cast<platform::PopupMenu *>(control) ||
                qobject_cast<platform::PushButton *>(control) || qobject_cast<platform::CheckBox *>(control);
            const bool onWindow = w.rect().intersects(QRect(control->mapTo(&w, QPoint(0, 0)), control->size()));
            if (input && onWindow && control->ShownInWindow() && control->isVisible() && control->isEnabled() &&
                std::find(cycle.begin(), cycle.end(), control) == cycle.end())
                unreached << where + QStringLiteral(": ") + control->Name();
        }
    }

    // An owner-drawn button with the focus shows a frame in the highlight colour on its edges.
    static bool framedInHighlight(QWidget &button)
    {
        const QImage shown = button.grab().toImage();
        const QColor highlight = button.palette().color(QPalette::Highlight);
        return shown.pixelColor(1, shown.height() / 2) == highlight &&
               shown.pixelColor(shown.width() - 2, shown.height() / 2) == highlight &&
               shown.pixelColor(shown.width() / 2, 1) == highlight;
    }
    // The words of a wrapped label that its lines break inside (at a hyphen, say), laid out
    // as the label lays out its text.
    static QStringList wordsBrokenOverLines(const QLabel &shown)
    {
        const QString text = shown.text();
        QTextLayout layout(text, shown.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(shown.contentsRect().width());
        layout.endLayout();
        QStringList broken;
        for (int i = 1; i < layout.lineCount(); ++i) {
            const int at = layout.lineAt(i).textStart();
            if (at <= 0 || text[at - 1].isSpace() || text[at].isSpace())
                continue;
            int start = at, end = at;
            while (start > 0 && !text[start - 1].isSpace())
                --start;
            while (end < text.size() && !text[end].isSpace())
                ++end;
            broken << text.mid(start, end - start);
        }
        return broken;
    }

    void checkLabel(const QString &where, platform::Label &label)
    {
        const QLabel *shown = label.label();
        const QString text = shown->text();
        if (text.trimmed().isEmpty())
            return;
        const QFontMetricsF metrics(shown->font());
        const double room = shown->contentsRect().width();
        // Wrapped text: each word fits across, and all its lines fit down.
        const bool wraps = shown->wordWrap() && shown->height() >= 2 * metrics.height();
        const QStringList pieces = wraps ? text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                                         : QStringList{text};
        if (wraps && shown->heightForWidth(shown->width()) > shown->height())
            cutLabels << QStringLiteral("%1 %2: \"%3\" needs %4 px down, has %5")
                             .arg(where, label.Name(), text)
                             .arg(shown->heightForWidth(shown->width()))
                             .arg(shown->height());
        if (wraps)
            for (const QString &broken : wordsBrokenOverLines(*shown))
                cutLabels << QStringLiteral("%1 %2: \"%3\" is broken over two lines").arg(where, label.Name(), broken);
        for (const QString &piece : pieces)
            if (metrics.horizontalAdvance(piece) > room)
                cutLabels << QStringLiteral("%1 %2: \"%3\" needs %4 px, has %5")
                                 .arg(where, label.Name(), piece)
                                 .arg(std::ceil(metrics.horizontalAdvance(piece)))
                                 .arg(room);
        if (shown->contentsRect().height() < std::floor(metrics.height()))
            cutLabels << QStringLiteral("%1 %2: %3 px high for a line of %4")
                             .arg(where, label.Name())
                             .arg(shown->height())
                             .arg(metrics.height());
    }

    static QTreeView *itemView(platform::Listbox &list) { return list.tree(); }
    static QTableView *itemView(ResultListbox &list) { return list.view(); }
    static QHeaderView *columnHeader(QTreeView *tree) { return tree->header(); }
    static QHeaderView *columnHeader(QTableView *table) { return table->horizontalHeader(); }

    template <class List> void checkList(const platform::Window &w, const QString &where, List &list)
    {
        SCOPED_TRACE((where + QLatin1Char(' ') + list.Name()).toStdString());
        auto *tree = itemView(list);
        const int rowsWidth = tree->viewport()->width();
        std::vector<int> sections;
        for (int c = 0; c < list.ColumnCount(); ++c)
            sections.push_back(columnHeader(tree)->sectionSize(c));
        EXPECT_EQ(sections, platform::resolveColumnWidths(list.ColumnWidths(), list.ColumnCount(), rowsWidth));
        if (list.ColumnWidths().isEmpty() || list.ColumnWidths().contains(QLatin1Char('*'))) {
            EXPECT_EQ(std::accumulate(sections.begin(), sections.end(), 0), rowsWidth) << "the columns fill the list";
        }
        const ListDesign *design = designOf(w, list);
        ASSERT_NE(design, nullptr) << "a list without a design entry";
        EXPECT_EQ(list.ScrollBarHorizontal(), design->horizontal);
        EXPECT_EQ(list.ScrollBarVertical(), design->vertical);
        EXPECT_TRUE(barFollows(tree->horizontalScrollBar(), design->horizontal)) << "horizontal bar";
        EXPECT_TRUE(barFollows(tree->verticalScrollBar(), design->vertical)) << "vertical bar";
        ++listsSeen;
        seen << where + QLatin1Char(' ') + list.Name();
    }

    // Shows the window (a sheet over the main window), measures it at its own size and larger,
    // presses Return with every button's action held back, and closes it with Escape.
    void walk(platform::Window &w, const QString &shot, bool sheet, const char *defaultButton)
    {
        SCOPED_TRACE(shot.toStdString());
        if (!w.isVisible())
            w.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.IsSheet(), sheet);
        // Each window carries its own title; a sheet without one shows its main window's.
        EXPECT_EQ(w.windowTitle(), sheet && w.Title().isEmpty() ? window->windowTitle() : w.Title());
        EXPECT_TRUE(readableTitle(w.Title(), sheet)) << "the title " << w.Title().toStdString() << " is a class's name";
        if (w.qtMenuBar()) {
            EXPECT_FALSE(w.qtMenuBar()->isVisible()) << "only a main window draws the menu bar";
        }
        checkTabs = true;
        inspect(w, shot);
        checkTabs = false;
        w.setContentSize(w.Width() + 150, w.Height() + 90);
        inspect(w, shot + QStringLiteral("-resized"));
        EXPECT_EQ(pressedByReturn(w), QString::fromLatin1(defaultButton ? defaultButton : ""));
        QPointer<platform::Window> open(&w);
        pressKey(w, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(!open || open->IsClosed()) << "Escape closes the window";
        if (open && !open->IsClosed())
            open->Close();
        QApplication::processEvents();
    }

    // A title a person reads: words, the program's name among them. A class's or form's
    // name ("queryexport", "ColumnSelector") is none; a sheet shows its main window's title.
    static bool readableTitle(const QString &title, bool sheet)
    {
        if (title.isEmpty())
            return sheet;
        if (!title.contains(QLatin1Char(' ')) && title.front().isLower())
            return false;
        static const QRegularExpression camelCase(QStringLiteral("[a-z][A-Z]"));
        for (const QString &word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (word != QStringLiteral("QuorSQLite") && camelCase.match(word).hasMatch())
                return false;
        return true;
    }

    // A key as the keyboard sends it: to the widget with the focus (the window when none of
    // its own has it). A focused push button or text area takes Return itself (a click, a new
    // line), so Return goes past them.
    static void pressKey(platform::Window &w, Qt::Key key)
    {
        QWidget *focus = QApplication::focusWidget();
        const bool takesReturn = qobject_cast<QAbstractButton *>(focus) || qobject_cast<QPlainTextEdit *>(focus) ||
                                 qobject_cast<QTextEdit *>(focus);
        if (!focus || focus->window() != &w || (key == Qt::Key_Return && takesReturn))
            focus = &w;
        QTest::keyClick(focus, key);
    }

    // The caption of the button Return pushes ("" for none); no button's own action runs.
    static QString pressedByReturn(platform::Window &w)
    {
        QString pressed;
        std::vector<std::pair<platform::PushButton *, std::function<void(platform::PushButton &)>>> held;
        for (platform::Control *control : w.Controls())
            if (auto *button = dynamic_cast<platform::PushButton *>(control)) {
                held.emplace_back(button, button->Action);
                button->Action = [&pressed](platform::PushButton &b) { pressed = b.Caption(); };
            }
        pressKey(w, Qt::Key_Return);
        if (pressed.isEmpty() && !held.empty() && QApplication::focusWidget())
            pressed = QStringLiteral("nothing, with the focus in a ") +
                      QLatin1String(QApplication::focusWidget()->metaObject()->className());
        for (auto &[button, action] : held)
            button->Action = action;
        return pressed;
    }

    bool checkTabs = false;
    QStringList shortRows;
    QStringList tabJumps;
    QStringList unframedStops; // owner-drawn buttons that take the focus unseen
    QStringList unreached;     // controls taking input that Tab never reaches
    QStringList cutLabels;
    QStringList overlaps;
    int listsSeen = 0;
    QStringList seen;
};

} // namespace

TEST_F(EveryWindowReadsWell, EveryOtherWindowAndSheet)
{
    const QString csv = temp.path(QStringLiteral("in.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("id,name,price\n3,plum,4\n");
    }
    // Each window with the caption of the button Return presses (null: the window has none).
    const struct {
        const char *shot;
        bool sheet;
        std::function<platform::Window &()> open;
        const char *defaultButton = nullptr;
    } windows[] = {
        {"about", false, []() -> platform::Window & { return AboutQuorSQLite::Shared(); }},
        {"help", false, []() -> platform::Window & { return HelpWindow::Shared(); }, "Close"},
        {"preferences", false, []() -> platform::Window & { return Preferences::Shared(); }},
        {"sort", false, []() -> platform::Window & { return SortRecords::Shared(); }, "Sort"},
        {"column-selector", false, []() -> platform::Window & { return ColumnSelector::Shared(); }, "Okay"},
        {"set-global-value", true, []() -> platform::Window & { return setglobalvaluewindow::Shared(); }, "Okay"},
        {"create-index", true, []() -> platform::Window & { return createindexmodal::Shared(); }, "Okay"},
        {"create-foreign-key", true, []() -> platform::Window & { return CreateForeignKey::Shared(); }, "Okay"},
        {"create-trigger", true, []() -> platform::Window & { return CreateTrigger::Shared(); }, "Save"},
        {"import", false,
         [&]() -> platform::Window & {
             ImportWizard &wizard = ImportWizard::Shared();
             wizard.openFor(MainWindowImportTarget::of(*window), QStringLiteral("t"), csv);
             return wizard;
         },
         "Import"},
        {"export-dump", false, []() -> platform::Window & { return *new ExportQuorDump; }, "Okay"},
        {"export-options", false, []() -> platform::Window & { return *new queryexport; }, "Okay"},
        {"edit-favorites", true, []() -> platform::Window & { return *new EditFavorites; }, "Update"},
        {"progress-sheet", true, []() -> platform::Window & { return heldProgressSheet(); }, "Cancel"},
        {"connections", false, []() -> platform::Window & { return connectionswindow::Shared(); }, "Connect"},
        {"bug-report", false, []() -> platform::Window & { return bugreport::Shared(); }, "Submit"},
        {"feature-request", false, []() -> platform::Window & { return FeatureRequest::Shared(); }, "Submit"},
        {"cell-text-sheet", true, []() -> platform::Window & { return tableviewereditor1::Shared(); }, "Okay"},
        {"cell-text-window", false, []() -> platform::Window & { return tablevieweditorwin::Shared(); }, "OK"},
        {"new-view-sheet", true, []() -> platform::Window & { return NewViewEditorSheet::Shared(); }, "Save"},
        {"barber-pole", false, []() -> platform::Window & { return BarberPole::Shared(); }},
        {"approval-sheet", true, []() -> platform::Window & { return *new GeneralApprovalSheet; }, "Okay"},
        {"approval-modal", false, []() -> platform::Window & { return *new GeneralApprovalModal; }, "Okay"},
        {"input-sheet", true, []() -> platform::Window & { return *new InputApprovalSheet; }, "OK"},
        {"input-modal", false, []() -> platform::Window & { return *new InputApprovalModal; }, "OK"},
        {"input-checkbox-sheet", true, []() -> platform::Window & { return *new InputCheckboxSheet; }, "OK"},
        {"input-checkbox-modal", false, []() -> platform::Window & { return *new InputCheckboxModal; }, "OK"},
        {"save-changes", true, []() -> platform::Window & { return *new SaveChangesModal; }, "Save"},
        {"popup-chooser-sheet", true, []() -> platform::Window & { return *new SinglePopupSheet; }, "OK"},
        {"popup-chooser-modal", false, []() -> platform::Window & { return *new SinglePopupModal; }, "OK"},
    };
    for (const auto &entry : windows) {
        Module1::pwindow = window.get();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        platform::Window &w = entry.open();
        w.setDeleteOnClose(true);
        walk(w, QString::fromLatin1(entry.shot), entry.sheet, entry.defaultButton);
    }
    EXPECT_TRUE(cutLabels.isEmpty()) << cutLabels.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shortRows.isEmpty()) << shortRows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tabJumps.isEmpty()) << tabJumps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QLatin1Char('\n')).toStdString();
    // Their owner-drawn buttons are stops that show their focus: check all and none, and the
    // favourites' remove button.
    EXPECT_TRUE(unframedStops.isEmpty()) << unframedStops.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unreached.isEmpty()) << unreached.join(QLatin1Char('\n')).toStdString();
    const struct {
        const char *window;
        const char *stops;
    } ownerDrawn[] = {{"column-selector tabs: ", " Canvas1 Canvas2 "},
                      {"export-dump tabs: ", " Canvas24 Canvas25 "},
                      {"edit-favorites tabs: ", " EditField1 Canvas1 PushButton1 "}};
    for (const auto &[shown, stops] : ownerDrawn) {
        const QStringList cycle = seen.filter(QLatin1String(shown));
        ASSERT_EQ(cycle.size(), 1) << shown;
        EXPECT_TRUE((cycle.first() + QLatin1Char(' ')).contains(QLatin1String(stops))) << cycle.first().toStdString();
    }
    EXPECT_GE(listsSeen, 22) << seen.join(QStringLiteral(", ")).toStdString()
                             << ": the eleven lists of the help, preferences, sort, column, trigger, import, "
                                "favourites and dump windows, twice";
}

TEST_F(EveryWindowReadsWell, TheMainWindowsOwnPages)
{
    const struct {
        const char *shot;
        int page;
    } pages[] = {{"content", 0}, {"views", 1}, {"query", 2}, {"structure", 3}, {"triggers", 4}};
    Toolbar1 &bar = window->Toolbar11();
    for (const QString &size : {QString(), QStringLiteral("-resized")}) {
        if (!size.isEmpty())
            window->setContentSize(window->Width() + 150, window->Height() + 90);
        for (const auto &page : pages) {
            SCOPED_TRACE(page.shot);
            QWidget *button = bar.qtToolBar()->widgetForAction(bar.PageButton(page.page)->action());
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(window->TabPanel1().Value(), page.page);
            EXPECT_EQ(window->windowTitle(), window->Title());
            ASSERT_TRUE(window->qtMenuBar());
            EXPECT_TRUE(window->qtMenuBar()->isVisible()) << "the main window shows its menu bar";
            checkTabs = true;
            inspectPage(*window, QStringLiteral("main-") + QLatin1String(page.shot) + size);
            checkTabs = false;
        }
    }
    EXPECT_TRUE(tabJumps.isEmpty()) << tabJumps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unframedStops.isEmpty()) << unframedStops.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unreached.isEmpty()) << unreached.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cutLabels.isEmpty()) << cutLabels.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shortRows.isEmpty()) << shortRows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(seen.join(QLatin1Char(' ')).contains(QStringLiteral("main-triggers-resized ListBox1")))
        << "the trigger list was measured";
    // The owner-drawn controls are stops of their page: the search row's value picker, remove
    // and add buttons beside its value, the limit box's check box and arrows, the footer's
    // buttons and encoding popup in a row, the query page's tabs and text buttons.
    const QStringList content = seen.filter(QStringLiteral("main-content tabs: "));
    ASSERT_EQ(content.size(), 1);
    for (const char *row : {" EditField1 parampopup subtractparam addparam ",
                            " LimitRowsCheckmark EditField3 EditField4 UpDownArrows1 PushButton6 ",
                            " Canvas3 Canvas5311 Canvas1 Canvas8 Canvas2 Canvas9 "})
        EXPECT_TRUE(content.first().contains(QLatin1String(row))) << content.first().toStdString();
    const QStringList query = seen.filter(QStringLiteral("main-query tabs: "));
    ASSERT_EQ(query.size(), 1);
    for (const char *row : {" PopupMenu5 TabControlCanvas1 EditField2 ", " Canvas66 Canvas65 runquerybutton "})
        EXPECT_TRUE(query.first().contains(QLatin1String(row))) << query.first().toStdString();
}
