// The program's windows at the desktop fonts people use (9, 10 and 11 points, and the large 14
// and 18) and at 1.5 and 2 device pixels per point: each shown label, button and check box has
// room for its text on screen (its text's advance within the widget's text area), no text is
// smaller than the small system font, and each lies inside its window, so nothing is cut. A
// window grows with its font and its captions; on a 1280x720 screen at 14 points each window,
// the main window too, lies within the screen with its buttons. A picture of each is saved.
//
// Device pixel ratios are set before the application starts (QT_SCALE_FACTOR, which the
// offscreen platform honours): the test runs its own program again at each ratio, where the
// font cases check the ratio they were given.
#include "app/MainWindowImportTarget.h"
#include "content/ColumnSelector.h"
#include "content/SortRecords.h"
#include "content/setglobalvaluewindow.h"
#include "core/Module1.h"
#include "dialogs/BarberPole.h"
#include "dialogs/GeneralApprovalModal.h"
#include "dialogs/InputApprovalModal.h"
#include "dialogs/InputCheckboxModal.h"
#include "editors/FormDataTextArea.h"
#include "editors/SINGLERECORDVIEW.h"
#include "editors/SingleRecViewScrollBar.h"
#include "editors/tablevieweditorwin.h"
#include "editors/tableviewereditor1.h"
#include "help/FeatureRequest.h"
#include "help/HelpWindow.h"
#include "importexport/ImportExportSheet.h"
#include "importexport/SinglePopupSheet.h"
#include "views/NewViewEditorSheet.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "dialogs/InputApprovalSheet.h"
#include "dialogs/InputCheckboxSheet.h"
#include "dialogs/SaveChangesModal.h"
#include "help/AboutQuorSQLite.h"
#include "help/bugreport.h"
#include "importexport/ExportQuorDump.h"
#include "importexport/ImportWizard.h"
#include "importexport/SinglePopupModal.h"
#include "importexport/queryexport.h"
#include "mainwindow/ServerConnectionWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutScale.h"
#include "platform/ui/PagePanel.h"
#include "preferences/Preferences.h"
#include "query/EditFavorites.h"
#include "structure/createindexmodal.h"
#include "support/HeldProgressSheet.h"
#include "support/RatioRuns.h"
#include "support/Screenshot.h"
#include "support/TestScreen.h"
#include "support/WindowOnFile.h"
#include "triggers/CreateForeignKey.h"
#include "triggers/CreateTrigger.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Toolbar.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtGui/QFontMetricsF>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QScreen>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

#include <functional>
#include <optional>

namespace {

// The ratio this run was started at ("" for the plain run).
using RatioRuns::startedRatio;

// The room a control's text has on screen and what the text needs, or {0, 0} when it shows
// no text on one line.
struct TextFit {
    int room = 0;
    int needs = 0;
};

TextFit fitOf(const platform::Control &control)
{
    if (const auto *label = control.findChild<QLabel *>(); label && label->parentWidget() == &control) {
        const QFontMetricsF metrics(label->font());
        if (label->text().trimmed().isEmpty() || (label->wordWrap() && label->height() >= 2 * metrics.height()))
            return {};
        return {label->contentsRect().width(), int(std::ceil(metrics.size(0, label->text()).width()))};
    }
    const auto *button = control.findChild<QAbstractButton *>();
    if (!button || button->text().isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton *>(button))
        return {};
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const int needs = int(std::ceil(QFontMetricsF(button->font()).size(Qt::TextShowMnemonic, button->text()).width()));
    return {room.width(), needs};
}

// Shown on its screen, as a window is once it can be drawn and read.
bool isExposed(const QWidget &window) { return window.windowHandle() && window.windowHandle()->isExposed(); }

// True in the run on a laptop's screen (1280x720), where every window must lie within it.
bool onLaptopScreen() { return qEnvironmentVariableIsSet(TestScreen::sizeVariable); }

// The run's part of a picture's name: its screen or its ratio.
QString runName()
{
    return onLaptopScreen()           ? QStringLiteral("-1280x720")
           : startedRatio().isEmpty() ? QString()
                                      : QStringLiteral("-x") + startedRatio();
}

// The widget of class T a control is made of (not one of a toolbar's or a panel's items).
template <class T> const T *made(const platform::Control &control)
{
    return control.findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
}

// The font a control shows its text in, when it shows one.
std::optional<QFont> textFont(const platform::Control &control)
{
    if (const auto *label = made<QLabel>(control); label && !label->text().trimmed().isEmpty())
        return label->font();
    if (const auto *button = made<QAbstractButton>(control); button && !button->text().isEmpty())
        return button->font();
    return std::nullopt;
}

// What a field of the single-record view shows of its text's lines: how many whole, and how
// many pixels of lines its viewport cuts at its top or bottom edge.
struct FieldLines {
    int whole = 0;
    double cut = 0;
};

FieldLines linesOf(const FormDataTextArea &field)
{
    const QTextEdit *edit = field.textEdit();
    const double top = edit->verticalScrollBar()->value();
    const double bottom = top + edit->viewport()->height();
    FieldLines lines;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        const double blockTop = edit->document()->documentLayout()->blockBoundingRect(block).top();
        for (int n = 0; n < block.layout()->lineCount(); ++n) {
            const QTextLine line = block.layout()->lineAt(n);
            const double from = blockTop + line.y();
            const double to = from + line.height();
            if (from >= top && to <= bottom)
                ++lines.whole;
            else if (to > top && from < bottom)
                lines.cut += std::min(to, bottom) - std::max(from, top);
        }
    }
    return lines;
}

class WindowFontSizes : public WindowOnFile, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        saved = QApplication::font();
        QFont font = saved;
        font.setPointSize(GetParam());
        QApplication::setFont(font);
        // `notes`: a row of a text of three lines, a blob and more columns than the
        // single-record view's form shows at once.
        QString columns, values;
        for (int c = 1; c <= 20; ++c) {
            columns += QStringLiteral(", c%1 TEXT").arg(c);
            values += QStringLiteral(", 'v%1'").arg(c);
        }
        ASSERT_TRUE(openOn(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, price REAL);"
                                          "INSERT INTO t VALUES (1, 'pear', 1.5);"
                                          "CREATE TABLE notes(id INTEGER PRIMARY KEY, note TEXT, data BLOB%1);"
                                          "INSERT INTO notes VALUES (1, 'first line' || char(10) || 'second line' "
                                          "|| char(10) || 'third line', x'000102'%2);")
                               .arg(columns, values),
                           QStringLiteral("t")));
        Module1::pwindow = window.get();
        if (!startedRatio().isEmpty()) {
            ASSERT_DOUBLE_EQ(window->devicePixelRatioF(), startedRatio().toDouble());
        }
    }
    void TearDown() override
    {
        WindowOnFile::TearDown();
        QApplication::setFont(saved);
    }

    // Every shown control of `w` with text, page by page of its page panels.
    void inspect(platform::Window &w, const QString &shot)
    {
        std::vector<platform::PagePanel *> panels;
        for (platform::Control *control : w.Controls())
            if (auto *panel = dynamic_cast<platform::PagePanel *>(control); panel && panel->ShownInWindow())
                panels.push_back(panel);
        inspectPage(w, shot);
        for (platform::PagePanel *panel : panels)
            for (int page = 0; page < panel->PanelCount(); ++page) {
                panel->setValue(page);
                inspectPage(w, shot + QStringLiteral("-page%1").arg(page));
            }
    }

    void inspectPage(platform::Window &w, const QString &shot)
    {
        QApplication::processEvents();
        const QRect inside = w.contentArea()->rect();
        for (platform::Control *control : w.Controls()) {
            // Controls the design keeps beyond the window's edge are not shown.
            if (!control->isVisible() || control->Left() >= w.Width())
                continue;
            const QString where = shot + QLatin1Char(' ') + control->Name();
            expectNotSmall(w, *control, where);
            expectLabelUncovered(w, *control, where);
            const TextFit fit = fitOf(*control);
            if (fit.needs > fit.room)
                faults << QStringLiteral("%1: text needs %2, has %3").arg(where).arg(fit.needs).arg(fit.room);
            if (fit.needs > 0 && !inside.contains(control->geometry()))
                faults << QStringLiteral("%1 at (%2, %3, %4 x %5) lies beyond the window's %6 x %7")
                              .arg(where)
                              .arg(control->x())
                              .arg(control->y())
                              .arg(control->width())
                              .arg(control->height())
                              .arg(inside.width())
                              .arg(inside.height());
        }
        saveScreenshot(&w, QStringLiteral("font-%1pt%2-%3").arg(GetParam()).arg(runName(), shot));
    }

    // No text is smaller than the small system font. A main window its screen holds back from
    // growing with its font shows its fixed texts in its layout's proportion.
    void expectNotSmall(const platform::Window &w, const platform::Control &control, const QString &where)
    {
        const double smallest = QFontInfo(platform::smallSystemFont()).pixelSize() *
                                std::min(1.0, w.textScale() / platform::LayoutScale::ofText());
        if (const auto font = textFont(control); font && QFontInfo(*font).pixelSize() < int(smallest))
            faults << QStringLiteral("%1: text of %2 pixels, below the small font's %3")
                          .arg(where)
                          .arg(QFontInfo(*font).pixelSize())
                          .arg(smallest);
    }

    // A label's text is not hidden under a field, a popup or a button beside it.
    void expectLabelUncovered(platform::Window &w, const platform::Control &label, const QString &where)
    {
        const auto *text = made<QLabel>(label);
        if (!text || text->text().trimmed().isEmpty() || text->wordWrap())
            return;
        const int needs = int(std::ceil(QFontMetricsF(text->font()).horizontalAdvance(text->text())));
        const int left = text->alignment() & Qt::AlignRight     ? label.geometry().right() + 1 - needs
                         : text->alignment() & Qt::AlignHCenter ? label.geometry().center().x() - needs / 2
                                                                : label.x();
        const QRect shown(left, label.y(), needs, std::min(label.height(), QFontMetrics(text->font()).height()));
        for (platform::Control *other : w.Controls()) {
            const bool input = made<QLineEdit>(*other) || made<QComboBox>(*other) || made<QPushButton>(*other);
            if (other != &label && other->isVisible() && input && other->geometry().intersects(shown))
                faults << QStringLiteral("%1: its text lies under %2").arg(where, other->Name());
        }
    }

    // Where the single-record view's form ends on screen, above its buttons.
    static int formBottom(const SINGLERECORDVIEW &form)
    {
        return form.shownRect(QRect(0, 0, form.Width(), form.Height() - 36)).bottom() + 1;
    }

    // Each shown row of the single-record view: its field shows the one line it shows at the
    // design font, whole, and not a pixel of the next; its labels their texts whole, apart from
    // the field and no smaller than the small font; and nothing of it lies over the buttons.
    void expectWholeRows(const SINGLERECORDVIEW &form, const QString &where)
    {
        const int bottom = formBottom(form);
        for (int k = 1; k <= form.fieldcount; ++k) {
            const FormDataTextArea &field = *form.Editor(k);
            if (!field.isVisible())
                continue;
            const QString row = QStringLiteral("%1: field %2 (%3)").arg(where, form.Label1At(k)->Text()).arg(k);
            const FieldLines lines = linesOf(field);
            if (lines.whole < 1 || lines.cut >= 1)
                faults << QStringLiteral("%1 shows %2 whole lines and %3 pixels of lines it cuts")
                              .arg(row)
                              .arg(lines.whole)
                              .arg(lines.cut);
            for (const platform::Control *label : {static_cast<platform::Control *>(form.Label1At(k)),
                                                   static_cast<platform::Control *>(form.Label2At(k))}) {
                const auto *text = made<QLabel>(*label);
                const TextFit fit = fitOf(*label);
                const int high = QFontMetrics(text->font()).height();
                if (fit.needs > fit.room || high > text->contentsRect().height())
                    faults << QStringLiteral("%1: label \"%2\" needs %3 x %4, has %5 x %6")
                                  .arg(row, text->text())
                                  .arg(fit.needs)
                                  .arg(high)
                                  .arg(fit.room)
                                  .arg(text->contentsRect().height());
                if (QRect(label->pos(), QSize(fit.needs, high)).intersects(field.geometry()))
                    faults << QStringLiteral("%1: label \"%2\" lies under its field").arg(row, text->text());
                expectNotSmall(form, *label, row + QStringLiteral(": label \"%1\"").arg(text->text()));
            }
            for (const QWidget *part :
                 std::initializer_list<const QWidget *>{&field, form.Label1At(k), form.FieldResizeArrowAt(k)}) {
                const int drawn = part->mask().isEmpty() ? part->height() : part->mask().boundingRect().bottom() + 1;
                if (part->isVisible() && part->y() + drawn > bottom)
                    faults << QStringLiteral("%1 is drawn down to %2, over the buttons from %3")
                                  .arg(row)
                                  .arg(part->y() + drawn)
                                  .arg(bottom);
            }
        }
    }

    // On the laptop's screen the whole window, frame and buttons, lies within its free area.
    void expectWithinScreen(platform::Window &w, const QString &shot)
    {
        if (!onLaptopScreen())
            return;
        const QRect area = w.screen()->availableGeometry();
        const QRect frame = w.frameGeometry();
        if (!area.contains(frame))
            faults << QStringLiteral("%1: frame (%2, %3, %4 x %5) beyond the screen's %6 x %7")
                          .arg(shot)
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(area.width())
                          .arg(area.height());
        for (const QPushButton *button : w.findChildren<QPushButton *>())
            if (button->isVisible() && !area.contains(QRect(button->mapToGlobal(QPoint()), button->size())))
                faults << QStringLiteral("%1: button \"%2\" beyond the screen").arg(shot, button->text());
    }

    QFont saved;
    QStringList faults;
};

} // namespace

TEST_P(WindowFontSizes, EveryTextFitsInsideItsWindow)
{
    const QString csv = temp.path(QStringLiteral("in.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("id,name,price\n3,plum,4\n");
    }
    const struct {
        const char *shot;
        std::function<platform::Window &()> open;
    } windows[] = {
        {"create-index", []() -> platform::Window & { return createindexmodal::Shared(); }},
        {"create-foreign-key", []() -> platform::Window & { return CreateForeignKey::Shared(); }},
        {"create-trigger", []() -> platform::Window & { return CreateTrigger::Shared(); }},
        {"set-global-value", []() -> platform::Window & { return setglobalvaluewindow::Shared(); }},
        {"preferences", []() -> platform::Window & { return Preferences::Shared(); }},
        {"connections", []() -> platform::Window & { return connectionswindow::Shared(); }},
        {"import",
         [&]() -> platform::Window & {
             ImportWizard &wizard = ImportWizard::Shared();
             wizard.openFor(MainWindowImportTarget::of(*window), QStringLiteral("t"), csv);
             return wizard;
         }},
        {"import-table-chooser", []() -> platform::Window & { return *new SinglePopupModal; }},
        {"export-options", []() -> platform::Window & { return *new queryexport; }},
        {"export-dump", []() -> platform::Window & { return *new ExportQuorDump; }},
        {"about", []() -> platform::Window & { return AboutQuorSQLite::Shared(); }},
        {"key-prompt", []() -> platform::Window & { return *new InputApprovalSheet; }},
        {"edit-favorites", []() -> platform::Window & { return *new EditFavorites; }},
        {"limit-columns", []() -> platform::Window & { return ColumnSelector::Shared(); }},
        {"sort-records", []() -> platform::Window & { return SortRecords::Shared(); }},
        {"bug-report", []() -> platform::Window & { return bugreport::Shared(); }},
        {"approval", []() -> platform::Window & { return *new GeneralApprovalSheet; }},
        {"input-checkbox", []() -> platform::Window & { return *new InputCheckboxSheet; }},
        {"save-changes", []() -> platform::Window & { return *new SaveChangesModal; }},
        {"help", []() -> platform::Window & { return HelpWindow::Shared(); }},
        {"feature-request", []() -> platform::Window & { return FeatureRequest::Shared(); }},
        {"cell-text-sheet", []() -> platform::Window & { return tableviewereditor1::Shared(); }},
        {"cell-text-window", []() -> platform::Window & { return tablevieweditorwin::Shared(); }},
        {"new-view-sheet", []() -> platform::Window & { return NewViewEditorSheet::Shared(); }},
        {"progress-sheet", []() -> platform::Window & { return heldProgressSheet(); }},
        {"approval-modal", []() -> platform::Window & { return *new GeneralApprovalModal; }},
        {"input-modal", []() -> platform::Window & { return *new InputApprovalModal; }},
        {"input-checkbox-modal", []() -> platform::Window & { return *new InputCheckboxModal; }},
        {"popup-chooser-sheet", []() -> platform::Window & { return *new SinglePopupSheet; }},
        {"barber-pole", []() -> platform::Window & { return BarberPole::Shared(); }},
    };
    for (const auto &entry : windows) {
        QApplication::setActiveWindow(window.get());
        platform::Window &w = entry.open();
        w.setDeleteOnClose(true);
        if (!w.isVisible())
            w.Show();
        // Deleted as it closes: a window that closed itself while the test waits for it is
        // named here, not read after it is gone.
        const QPointer<platform::Window> open(&w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open || open->IsClosed() || isExposed(*open); }, 5000)) << entry.shot;
        ASSERT_TRUE(open && !open->IsClosed()) << entry.shot << " closed itself as it showed";
        // Grown, it still fits its screen's free area (unless its design itself is larger).
        const QSize room = w.screen()->availableGeometry().size();
        const QSize shown = w.contentArea()->size();
        if (shown.width() > std::max(w.Width(), room.width()) || shown.height() > std::max(w.Height(), room.height()))
            faults << QStringLiteral("%1 is %2 x %3, beyond its screen's %4 x %5")
                          .arg(QLatin1String(entry.shot))
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(room.width())
                          .arg(room.height());
        expectWithinScreen(w, QString::fromLatin1(entry.shot));
        inspect(w, QString::fromLatin1(entry.shot));
        ASSERT_TRUE(open && !open->IsClosed()) << entry.shot << " closed itself while it was read";
        w.Close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The font grows the window with it: its content area is larger at a larger font.
TEST_P(WindowFontSizes, AWindowGrowsWithItsFont)
{
    createindexmodal &dialog = createindexmodal::Shared();
    dialog.setDeleteOnClose(true);
    dialog.Show();
    const QSize shown = dialog.contentArea()->size();
    const double across = QFontMetricsF(QApplication::font()).averageCharWidth() / 6.08;
    EXPECT_GE(shown.width(), int(dialog.Width() * std::max(1.0, across)) - 1) << shown.width();
    EXPECT_GE(shown.height(), dialog.Height());
    dialog.Close();
}

// A backdrop picture grows with its window as the canvas it lies on does: About's covers its
// whole canvas, to the far corner.
TEST_P(WindowFontSizes, ABackdropGrowsWithItsWindow)
{
    AboutQuorSQLite &about = AboutQuorSQLite::Shared();
    about.setDeleteOnClose(true);
    about.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    auto &backdrop = about.ControlAs<platform::Canvas>(QStringLiteral("Backdrop"));
    const QImage &frame = backdrop.renderFrame();
    EXPECT_EQ(qAlpha(frame.pixel(frame.width() - 2, frame.height() - 2)), 255)
        << frame.width() << " x " << frame.height();
    about.Close();
}

// The main window: the content page's buttons, the database popup and every toolbar item show
// whole (none moves into the toolbar's overflow menu), its labels take the desktop's font, and
// at the design's font it stays as designed.
TEST_P(WindowFontSizes, TheMainWindowShowsItsTextsWhole)
{
    window->resize(window->size()); // as the window opened, not as an earlier test left it
    QApplication::processEvents();
    expectWithinScreen(*window, QStringLiteral("main window"));
    inspectPage(*window, QStringLiteral("main-window"));
    QToolBar *bar = window->Toolbar11().qtToolBar();
    for (QAction *action : bar->actions())
        if (QWidget *item = bar->widgetForAction(action); item && !action->text().isEmpty() && !item->isVisible())
            faults << QStringLiteral("toolbar item \"%1\" is not on the bar").arg(action->text());
    const QComboBox *popup = window->Toolbar11().ToolItem10->comboBox();
    QStyleOptionComboBox option;
    option.initFrom(popup);
    const QRect field =
        popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
    const int needs = QFontMetrics(popup->font()).horizontalAdvance(popup->currentText());
    if (needs > field.width())
        faults << QStringLiteral("database popup: \"%1\" needs %2, has %3")
                      .arg(popup->currentText())
                      .arg(needs)
                      .arg(field.width());
    if (GetParam() == 9) {
        EXPECT_EQ(window->scaleX(), 1.0);
        EXPECT_EQ(window->contentArea()->size(), QSize(window->Width(), window->Height()));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The single-record view of a row with a text of three lines and a blob, at each font: every
// field shows the one line it shows at the design font whole and nothing of the next, every
// name and type label its text whole and no smaller than the small font, no row lies over the
// buttons, and the form's scroll bar brings the last field into view, whole.
TEST_P(WindowFontSizes, TheSingleRecordViewShowsWholeLinesAndReachesItsLastField)
{
    ASSERT_TRUE(SqlFixture::showTable(*window, QStringLiteral("notes")));
    // A click at the grid row's left edge opens it, as a user opens it.
    listboxcanvasClass &records = window->Contentlistbox();
    const double magnified = window->canvasMagnification();
    const int rowMiddle = 16 + int(records.defaultrowheight) / 2;
    QTest::mouseClick(&records, Qt::LeftButton, {}, QPoint(int(4 * magnified), int(rowMiddle * magnified)));
    SINGLERECORDVIEW &form = SINGLERECORDVIEW::instance();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible() && isExposed(form); }, 5000));
    const auto closing = qScopeGuard([&] { form.Close(); });
    ASSERT_EQ(form.fieldcount, 23); // id, note, data and the twenty columns
    const QString shot = QStringLiteral("single-record-view");
    expectWithinScreen(form, shot);
    const int bottom = formBottom(form);
    expectWholeRows(form, QStringLiteral("opened"));
    saveScreenshot(&form, QStringLiteral("font-%1pt%2-%3").arg(GetParam()).arg(runName(), shot));
    // The bar's End key scrolls as far as the bar goes, which brings the last field in whole.
    SingleRecViewScrollBar &bar = form.ScrollBar1();
    QScrollBar *slider = bar.findChild<QScrollBar *>();
    ASSERT_TRUE(slider);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_GT(bar.Value(), 0);
    EXPECT_EQ(bar.Value(), bar.Maximum());
    const FormDataTextArea &last = *form.Editor(int(form.fieldcount));
    EXPECT_TRUE(last.isVisible() && last.mask().isEmpty()) << "the last field is hidden or cut at the end";
    EXPECT_GE(last.y(), 0);
    EXPECT_LE(last.y() + last.height(), bottom) << "the last field lies below the form at the end";
    expectWholeRows(form, QStringLiteral("at the end"));
    saveScreenshot(&form, QStringLiteral("font-%1pt%2-%3-end").arg(GetParam()).arg(runName(), shot));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Points, WindowFontSizes, ::testing::Values(9, 10, 11),
                         [](const auto &info) { return std::to_string(info.param) + "pt"; });
INSTANTIATE_TEST_SUITE_P(LargePoints, WindowFontSizes, ::testing::Values(14, 18),
                         [](const auto &info) { return std::to_string(info.param) + "pt"; });

// The windows at 14 points on a laptop's 1280x720 screen, in a run of its own on that screen.
TEST(WindowFontSizesOnALaptop, EveryWindowFitsItsScreenAt14Points)
{
    if (onLaptopScreen() || !startedRatio().isEmpty())
        GTEST_SKIP() << "a run on one screen";
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(TestScreen::sizeVariable), QStringLiteral("1280x720"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=LargePoints/WindowFontSizes.*/14pt")});
    ASSERT_TRUE(run.waitForFinished(240000));
    const QByteArray said = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("[  PASSED  ] 5 tests")) << said.toStdString();
}

// The same windows at 1.5 and 2 device pixels per point, each in a run of its own.
TEST(WindowFontSizesAtRatios, EveryTextFitsAtEachRatio)
{
    if (!startedRatio().isEmpty())
        GTEST_SKIP() << "a run at one ratio";
    RatioRuns::expectEachRatioPasses(QStringLiteral("Points/WindowFontSizes.*"),
                                     QStringLiteral("Points/WindowFontSizes.EveryTextFitsInsideItsWindow/11pt"),
                                     240000);
}
