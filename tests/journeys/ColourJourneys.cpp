// Every surface reads under the desktop's palette, light or dark, in a window in front and in
// one behind another: the pages' grids and banded lists and their labels are measured from the
// window's picture, text against background, at the 4.5:1 that text needs (WCAG AA).
#include "journeys/Journey.h"

#include "content/SortRecords.h"
#include "content/setglobalvaluewindow.h"
#include "controls/ResultListbox.h"
#include "help/AboutQuorSQLite.h"
#include "help/HelpWindow.h"
#include "help/bugreport.h"
#include "grid/listboxcanvasClass.h"
#include "importexport/ImportWizard.h"
#include "preferences/Preferences.h"
#include "importexport/SinglePopupModal.h"
#include "query/EditFavorites.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "support/DesktopLooks.h"
#include "support/Screenshot.h"
#include "support/SqlFixture.h"

#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>

#include <QtCore/QFile>

#include <cmath>
#include <map>
#include <optional>

namespace {

// Compared with EXPECT_GE, so exactly 4.5 passes. On white, the grey 0x767676 just passes at about
// 4.54 and 0x777777 just misses at about 4.48.
constexpr double kReadable = 4.5;
// Disabled text reads but stays dimmer than enabled text: 3:1, a common floor for it.
constexpr double kReadableDisabled = 3.0;

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The alpha of the pixel
// plays no part.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        // The stored value is gamma-encoded and has to be made linear before the channels can be
        // summed. 0xB8 is 184 / 255 = 0.72, which comes out at about 0.48; the straight branch
        // handles the darkest values.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so a grey has the luminance of its single channel value.
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The order of the two colours does not matter: the lighter is always divided by the darker. The
// result runs from 1 for equal colours to 21 for black on white, and the 0.05 keeps black from
// dividing by zero.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background is the commonest colour of the area, the text its pixel farthest from it:
// the core of a glyph's stem is the text's own colour.
double textContrast(const QImage &area)
{
    // Colours are counted with their alpha forced to opaque, so pixels that differ only in alpha
    // count as one colour. The map is ordered by colour value, which makes the outcome of a tie
    // repeatable.
    std::map<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[area.pixel(x, y) | 0xFF000000u];
    // An area without pixels gives 0, below both floors, so it fails a reading instead of passing
    // unnoticed.
    if (counts.empty())
        return 0;
    QRgb background = counts.begin()->first;
    // The comparison is strict, so of two equally common colours the one with the lower value
    // stays the background. Indexing the map here only meets keys it already holds, so nothing is
    // inserted while it is being walked.
    for (const auto &[colour, count] : counts)
        if (count > counts[background])
            background = colour;
    // 1 is the contrast of a colour with itself: an area of one flat colour, where no text was
    // drawn, returns 1 and fails.
    double best = 1;
    // Any pixel can win here, not just one of a glyph. Callers therefore have to trim grid lines,
    // strips and scroll bars from the area, or a dark line could pass for readable text.
    for (const auto &entry : counts)
        best = std::max(best, contrast(entry.first, background));
    return best;
}

// A dark desktop whose windows in the background show their text greyed, light still on its
// own dark surfaces and far too pale on a light one.
QPalette darkPaletteGreyedInTheBackground()
{
    QPalette p = DesktopLooks::palette("dark");
    // Only the Inactive group changes; active and disabled text keep the dark palette's colours.
    // The grey 0xB8 has a contrast of about 10.6 on black but only about 2 on white, so a surface
    // that stays light while taking its text from this palette fails.
    for (QPalette::ColorRole text : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Inactive, text, QColor(0xB8, 0xB8, 0xB8));
    return p;
}

// One run of every test below. The name ends up in the test's name and in the names of the
// pictures, so it must be unique and hold only letters, digits and underscores, as GoogleTest
// requires.
struct Scheme {
    const char *name;
    bool dark;
    bool inactive; // the windows are read while another window is in front of them
};

} // namespace

// Fixture that swaps the application's palette for the scheme's and offers the readings the tests
// share. The helpers that use ASSERT return void, and a failed ASSERT leaves only the helper: the
// test that called it goes on to its next step.
class ColourJourney : public Journey, public ::testing::WithParamInterface<Scheme> {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        // Taken before the palette is replaced, so that TearDown has the original to put back.
        saved = QApplication::palette();
        // Set before a test calls launch(), so the program's windows are created under the scheme.
        // Only the dark scheme behind another window gets the greyed palette; both light schemes
        // use the style's standard one.
        QApplication::setPalette(
            GetParam().dark ? (GetParam().inactive ? darkPaletteGreyedInTheBackground() : DesktopLooks::palette("dark"))
                            : QApplication::style()->standardPalette());
    }
    void TearDown() override
    {
        Journey::TearDown();
        // The palette belongs to the whole process, so one left in place would carry over into the
        // tests that run after this one.
        QApplication::setPalette(saved);
    }

    // Another window of the program in front of `top`, active, while it lives.
    class InFront {
    public:
        // The cover is a child of `top`, but the Qt::Window flag makes it a window of its own. It
        // must be destroyed before `top`, because a parent deletes its remaining children and this
        // one is a member, not a heap object.
        explicit InFront(QWidget *top) : cover_(top, Qt::Window)
        {
            cover_.setWindowTitle(QStringLiteral("In front"));
            cover_.resize(200, 100);
            cover_.show();
            cover_.activateWindow();
            // Activation goes through the window system and may take effect later, hence the wait
            // of up to 3 seconds. An ASSERT cannot be used in a constructor, so a failure is
            // recorded and the reading still takes place.
            EXPECT_TRUE(waitFor([top] { return !top->isActiveWindow(); }, 3000)) << "the window stays active";
            settle(100);
        }
        ~InFront() { cover_.close(); }

    private:
        QWidget cover_;
    };

    // The contrast of what `widget` shows in `rect` (its own coordinates), as the window shows
    // it, in front or behind another as the scheme says.
    static double shownContrast(QWidget *widget, QRect rect = QRect())
    {
        // The default argument is a null rectangle and stands for the whole widget.
        if (rect.isNull())
            rect = widget->rect();
        // The picture is taken of the whole window, not of the widget alone, because a label that
        // paints no background shows whatever its parents paint behind it.
        QWidget *top = widget->window();
        // Empty in the schemes read in front. Otherwise it holds the cover until this function
        // returns, so the window is still inactive when the picture is taken.
        std::optional<InFront> behind;
        if (GetParam().inactive)
            behind.emplace(top);
        // grab() renders the window itself rather than copying the screen, so the cover in front
        // of it does not appear in the picture.
        const QImage picture = top->grab().toImage();
        // The picture is in device pixels while widget coordinates are not. At a ratio of 2, an
        // area at (10, 20) of 100 x 16 is cut out at (20, 40) as 200 x 32.
        const qreal ratio = picture.devicePixelRatio();
        const QRect inTop(widget->mapTo(top, rect.topLeft()), rect.size());
        // The area must lie within the window: QImage::copy fills what falls outside the picture
        // with zero pixels, and textContrast would count those as black.
        return textContrast(picture.copy(QRect((inTop.topLeft() * ratio), inTop.size() * ratio)));
    }

    // Each label of the window is read against what lies behind it.
    void expectLabelsRead(TABLEBROWSER &window, const QStringList &names)
    {
        for (const QString &name : names) {
            QWidget *label = window.FindControl(name);
            // A missing or hidden label ends the loop, as there is nothing to measure. A label
            // with too little contrast does not, so one run reports all the pale ones up to that
            // point.
            ASSERT_TRUE(label && label->isVisible()) << name.toStdString();
            EXPECT_GE(shownContrast(label), kReadable) << GetParam().name << ": " << name.toStdString();
        }
    }

    // A picture of `window` for people to look at, named after the scheme.
    static void keepPicture(QWidget *window, const char *what)
    {
        // For example "colour_dark_behind_content". No cover is up at this moment, even in the
        // schemes behind another window, because shownContrast raises it only for its own reading.
        saveScreenshot(window, QStringLiteral("colour_%1_%2").arg(QLatin1String(GetParam().name), QLatin1String(what)));
    }

    // Every label of a window that shows a text, read against what lies behind it.
    static void expectTextsRead(QWidget *window, const char *what)
    {
        // Callers pass the result of a dynamic_cast or of shownWindow, so a window of another type
        // arrives here as null and is reported as not opened.
        ASSERT_TRUE(window) << what << " did not open";
        keepPicture(window, what);
        int read = 0;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // Hidden and blank labels have no text to measure; a blank one would read as a flat
            // colour with a contrast of 1 and fail.
            if (!label->isVisible() || label->text().trimmed().isEmpty())
                continue;
            ++read;
            EXPECT_GE(shownContrast(label), kReadable)
                << GetParam().name << ": " << what << " \"" << label->text().toStdString() << "\"";
        }
        // Without this count, a window whose labels were all hidden or blank would pass with
        // nothing measured.
        EXPECT_GT(read, 0) << what << " shows no label";
    }

    // The first cell of the first rows of a list, bands and plain rows alike; the grid lines
    // at the cell's right and bottom edges are left out, being no text.
    static QRect firstCell(QRect row, int width) { return QRect(row.left(), row.top(), width - 2, row.height() - 1); }
    // Two rows by default, so that in a banded list one plain row and one band are read.
    static void expectRowsRead(platform::Listbox &list, const char *what, int rows = 2)
    {
        QTreeWidget *tree = list.tree();
        keepPicture(tree->window(), what);
        // Must stop here: topLevelItem returns null for a row past the end, and the loop would
        // pass that on.
        ASSERT_GE(tree->topLevelItemCount(), rows) << what;
        for (int row = 0; row < rows; ++row) {
            // visualItemRect answers in the viewport's coordinates, which is why the viewport, not
            // the tree, is handed to shownContrast. A first column 120 wide in a row 20 high gives
            // an area of 118 x 19.
            const QRect cell = firstCell(tree->visualItemRect(tree->topLevelItem(row)), tree->columnWidth(0));
            EXPECT_GE(shownContrast(tree->viewport(), cell), kReadable)
                << GetParam().name << ": " << what << " row " << row;
        }
    }
    // The same reading for the result lists, which have a table view in place of a tree and give
    // their row's rectangle through RowRect.
    static void expectRowsRead(ResultListbox &list, const char *what, int rows = 2)
    {
        keepPicture(list.window(), what);
        ASSERT_GE(list.ListCount(), rows) << what;
        for (int row = 0; row < rows; ++row)
            EXPECT_GE(shownContrast(list.view()->viewport(), firstCell(list.RowRect(row), list.view()->columnWidth(0))),
                      kReadable)
                << GetParam().name << ": " << what << " row " << row;
    }

    // A list that paints fixed colours: its rows read from the picture; without rows, its
    // colours (rows, bands, selection) read in the state the window is in.
    static void expectListRead(platform::Listbox &list, const char *what)
    {
        QTreeWidget *tree = list.tree();
        // A list with one row is read from that row alone, and an empty one falls through to the
        // palette below, so this check never fails for want of rows.
        const int rows = std::min(2, tree->topLevelItemCount());
        if (rows > 0) {
            expectRowsRead(list, what, rows);
            return;
        }
        // No picture is taken on this path and no cover is raised, so the colour group that Qt
        // would paint with in the scheme's state is asked for by name.
        const QPalette::ColorGroup group = GetParam().inactive ? QPalette::Inactive : QPalette::Active;
        // Taken from the viewport, since that is the widget the rows are painted on.
        const QPalette colours = tree->viewport()->palette();
        const auto reads = [&](QPalette::ColorRole back, QPalette::ColorRole text) {
            return contrast(colours.color(group, back).rgb(), colours.color(group, text).rgb());
        };
        EXPECT_GE(reads(QPalette::Base, QPalette::Text), kReadable) << GetParam().name << ": " << what << " rows";
        EXPECT_GE(reads(QPalette::AlternateBase, QPalette::Text), kReadable)
            << GetParam().name << ": " << what << " bands";
        EXPECT_GE(reads(QPalette::Highlight, QPalette::HighlightedText), kReadable)
            << GetParam().name << ": " << what << " selection";
    }

    // The content grid's first rows and its selected row, past the bookmark strip and short of
    // the scroll bar.
    static void expectGridRowsRead(listboxcanvasClass &grid, const char *what, const std::vector<int64_t> &rows)
    {
        keepPicture(grid.window(), what);
        for (int64_t row : rows) {
            // The area starts 16 pixels in and ends 24 short of the right edge: a grid 600 wide is
            // read from 16 to 575. One pixel is left out above and below, so the lines between
            // rows do not count as text.
            const QRect cells(16, int(grid.rowtop(row)) + 1, grid.width() - 40, int(grid.defaultrowheight) - 2);
            EXPECT_GE(shownContrast(&grid, cells), kReadable) << GetParam().name << ": " << what << " row " << row;
        }
    }

    // The palette in force before the test, written by SetUp and read by TearDown.
    QPalette saved;
};

TEST_P(ColourJourney, PagesListsAndLabelsRead)
{
    const QString file = path(QStringLiteral("colours.sqlite"));
    // The lists read below need at least two rows each, hence two indexes and two triggers on the
    // one table.
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER);"
                                         "INSERT INTO t VALUES (1, 'alpha', 10), (2, 'beta', 20), (3, 'gamma', 30);"
                                         "CREATE INDEX t_name ON t(name); CREATE INDEX t_qty ON t(qty);"
                                         "CREATE VIEW v AS SELECT name, qty FROM t;"
                                         "CREATE TRIGGER t_a AFTER INSERT ON t BEGIN SELECT 1; END;"
                                         "CREATE TRIGGER t_b AFTER DELETE ON t BEGIN SELECT 1; END;"));
    launch({file});
    TABLEBROWSER &window = front();

    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    settle(200);
    listboxcanvasClass &grid = window.Contentlistbox();
    // Leaves a clicked row among the three read next, so the selection's colours are measured
    // along with those of ordinary rows.
    clickCell(grid, 1, 1);
    settle(200);
    expectGridRowsRead(grid, "content", {0, 1, 2});
    expectLabelsRead(window, {QStringLiteral("StaticText1"), QStringLiteral("StaticText2"),
                              QStringLiteral("StaticText11"), statusLine(), QStringLiteral("StaticText20")});

    startQuery(window, QStringLiteral("SELECT name, qty FROM t"));
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    // Reading starts only once all three rows have arrived; expectRowsRead would stop at a list
    // that is still empty.
    ASSERT_TRUE(waitFor([&] { return results.ListCount() == 3; }));
    settle(200);
    expectRowsRead(results, "query results");
    expectLabelsRead(window, {queryErrorLine(), queryFigures()});

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("v")));
    auto &viewRows = window.ControlAs<ResultListbox>(viewResultRows());
    // The view selects from t without a condition, so it too has three rows.
    ASSERT_TRUE(waitFor([&] { return viewRows.ListCount() == 3; }));
    settle(200);
    expectRowsRead(viewRows, "view results");
    expectLabelsRead(window, {viewErrorLine(), viewFigures()});

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
    settle(200);
    expectRowsRead(window.ControlAs<platform::Listbox>(triggerList()), "triggers");

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    // The index list is read for the chosen table, so t, which has the two indexes, is chosen
    // first.
    chooseStructureTable(window, QStringLiteral("t"));
    settle(300);
    expectRowsRead(window.ControlAs<platform::Listbox>(structureIndexList()), "indexes");
}

TEST_P(ColourJourney, WindowsListsAndLabelsRead)
{
    const QString file = path(QStringLiteral("windows.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER);"
                                         "INSERT INTO t VALUES (1, 'alpha', 10), (2, 'beta', 20), (3, 'gamma', 30);"));
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    settle(200);

    // Opens a dialog by clicking `control`, runs `look` on it and dismisses it. The action is
    // queued before the click, so it is already waiting when the dialog appears.
    const auto inDialog = [&](const QString &control, const std::function<void(QDialog *)> &look) {
        // `look` is captured by value, so the queued action does not depend on the parameter of a
        // call that may have returned.
        ui().dialogActions.push_back([look](QDialog *dialog) {
            settle(200);
            look(dialog);
            // Reached even when an ASSERT inside `look` fails, because that leaves only `look`;
            // the dialog is still dismissed and the test can go on.
            dialog->reject();
        });
        clickControl(window, control);
        settle(300);
    };
    inDialog(limitColumnsButton(), [this](QDialog *dialog) {
        auto *selector = dynamic_cast<platform::Window *>(dialog);
        ASSERT_TRUE(selector);
        expectRowsRead(selector->ControlAs<platform::Listbox>(columnSelectorList()), "Limit Columns");
    });
    inDialog(QStringLiteral("Canvas2"), [this](QDialog *dialog) {
        auto *sort = dynamic_cast<SortRecords *>(dialog);
        ASSERT_TRUE(sort) << "Sort Records did not open";
        auto &fields = sort->ControlAs<platform::Listbox>(QStringLiteral("ListBox1"));
        expectRowsRead(fields, "Sort Records fields");
        // A field taken into the sort order, as a double click takes it.
        doubleClickListRow(fields, 0);
        settle(100);
        // One field was taken, so the default of two rows in expectRowsRead would be too many;
        // expectListRead settles for what the list holds.
        expectListRead(sort->ControlAs<platform::Listbox>(QStringLiteral("ListBox2")), "Sort Records order");
    });
    // The click and the Shift click extend the selection over two rows before Set Global Value is
    // opened.
    clickCell(window.Contentlistbox(), 0, 1);
    clickCell(window.Contentlistbox(), 1, 1, Qt::ShiftModifier);
    inDialog(setGlobalValueButton(), [](QDialog *dialog) {
        expectTextsRead(dynamic_cast<setglobalvaluewindow *>(dialog), "Set Global Value");
    });

    // Only the table chooser is wanted here. It is rejected once read, and no file is queued for
    // the import.
    ui().dialogActions.push_back([](QDialog *dialog) {
        settle(200);
        expectTextsRead(dynamic_cast<SinglePopupModal *>(dialog), "import table chooser");
        dialog->reject();
    });
    menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
    settle(300);

    // Two favourites, saved as a user saves them, for the editor's banded list.
    menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    // Two passes, because the editor's list has to show two rows for a plain one and a band to be
    // read.
    for (const char *name : {"first", "second"}) {
        click(&window.EditField2());
        type(QStringLiteral("SELECT 1"));
        // The name and the OK are queued before the popup's row is chosen, as that choice brings
        // up the dialog asking for them.
        answerNextDialog(QString::fromLatin1(name), QStringLiteral("OK"));
        ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                                   QStringLiteral("Save query to favorites..."), true));
        settle(200);
    }
    ui().dialogActions.push_back([this](QDialog *dialog) {
        settle(200);
        auto *editor = dynamic_cast<EditFavorites *>(dialog);
        ASSERT_TRUE(editor) << "the favourites editor did not open";
        expectRowsRead(editor->ControlAs<platform::Listbox>(favouritesList()), "favourites");
        dialog->reject();
    });
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                               QStringLiteral("Edit favorites..."), true));
    settle(300);

    ui().dialogActions.push_back([](QDialog *dialog) {
        settle(200);
        expectTextsRead(dynamic_cast<AboutQuorSQLite *>(dialog), "About");
        dialog->reject();
    });
    menu(window, {QStringLiteral("Help"), QStringLiteral("About QuorSQLite...")});
    settle(300);
    menu(window, {QStringLiteral("Help"), QStringLiteral("QuorSQLite Help")});
    settle(500);
    // Help is looked up among the shown windows after the menu choice, not through a queued dialog
    // action.
    auto *help = shownWindow<HelpWindow>();
    ASSERT_TRUE(help) << "help did not open";
    expectRowsRead(help->ControlAs<platform::Listbox>(QStringLiteral("ListBox1")), "help topics");
    // Its empty toolbar is of the window's white, not a dark strip across it.
    auto *strip = help->findChild<QToolBar *>();
    ASSERT_TRUE(strip);
    const QImage shown = help->grab().toImage();
    // Scaled to device pixels like the area in shownContrast, because the loop below reads the
    // picture directly.
    const QRect area(strip->mapTo(help, QPoint(0, 0)) * shown.devicePixelRatio(),
                     strip->size() * shown.devicePixelRatio());
    double farthest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            farthest = std::max(farthest, contrast(shown.pixel(x, y), qRgb(255, 255, 255)));
    // White is expected in the dark schemes too. Since the farthest pixel decides, a single dark
    // one fails the strip; the greys pass down to 0xD3, at about 1.497, while 0xD2 gives about
    // 1.51.
    EXPECT_LT(farthest, 1.5) << GetParam().name << ": a strip across the help window";
    menu(window, {QStringLiteral("Feedback"), QStringLiteral("File Bug Report...")});
    settle(300);
    expectTextsRead(shownWindow<bugreport>(), "bug report");
}

// A row being edited keeps its other cells readable on the selection, and the Structure page's
// table list its names, chosen or not, in front and behind another window.
TEST_P(ColourJourney, AnEditedRowAndTheTableListRead)
{
    const QString file = path(QStringLiteral("edited.sqlite"));
    // The second table gives the list a name that is not chosen, next to t, which is.
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER);"
                                         "CREATE TABLE u(x);"
                                         "INSERT INTO t VALUES (1, 'alpha', 10), (2, 'beta', 20), (3, 'gamma', 30);"));
    launch({file});
    TABLEBROWSER &window = front();

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    chooseStructureTable(window, QStringLiteral("t"));
    settle(300);
    auto &tables = window.ControlAs<platform::Listbox>(tableList());
    QTreeWidget *tree = tables.tree();
    keepPicture(&window, "table_list");
    for (const char *name : {"t", "u"}) {
        const int row = listRowWithText(tables, QString::fromLatin1(name), 1);
        // A negative row means that the name was not found, and there would be no item to measure.
        ASSERT_GE(row, 0) << name;
        const QRect line = tree->visualItemRect(tree->topLevelItem(row));
        // The names are in column 1, so the left edge comes from the header and only the top and
        // height from the row. The trims of 2 and 1 pixels leave out the grid lines, as in
        // firstCell.
        const QRect cell(tree->header()->sectionViewportPosition(1), line.top(), tree->columnWidth(1) - 2,
                         line.height() - 1);
        EXPECT_GE(shownContrast(tree->viewport(), cell), kReadable) << GetParam().name << ": table " << name;
    }

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    settle(200);
    listboxcanvasClass &grid = window.Contentlistbox();
    typeOverCell(grid, 1, QStringLiteral("name"), QStringLiteral("zeta"));
    // Tab moves on from the name cell but stays in the row, which is thus still being edited when
    // it is read.
    key(Qt::Key_Tab);
    settle(200);
    // Guards the meaning of the reading: if the edit had ended, an ordinary row would be measured
    // and the test would prove nothing about an edited one.
    ASSERT_TRUE(grid.recordwasedited && grid.editrow == 1) << "the row is not being edited";
    // The row's id cell, which the edit has left.
    const int idRight = int(grid.xPosFromEditColumn(1));
    keepPicture(&window, "edited_row");
    // Starts past the strip at 16 and stops 2 pixels short of the id cell's right edge. With that
    // edge at 80 the area is 62 wide and covers 16 to 77, so the cells to its right stay out of
    // it.
    EXPECT_GE(shownContrast(&grid, QRect(16, int(grid.rowtop(1)) + 1, idRight - 18, int(grid.defaultrowheight) - 2)),
              kReadable)
        << GetParam().name << ": the edited row";
}

// Every other list that paints fixed colours, in the windows that hold them.
TEST_P(ColourJourney, FixedColourListsRead)
{
    const QString file = path(QStringLiteral("lists.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER);"
                                         "CREATE TABLE u(x);"
                                         "INSERT INTO t VALUES (1, 'alpha', 10), (2, 'beta', 20);"));
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    settle(200);

    menu(window, {QStringLiteral("File"), QStringLiteral("Preferences...")});
    settle(300);
    auto *preferences = shownWindow<Preferences>();
    ASSERT_TRUE(preferences) << "Preferences did not open";
    // Whether this list has rows is left open: expectListRead reads them if there are some and the
    // palette if not.
    expectListRead(preferences->ControlAs<platform::Listbox>(QStringLiteral("ListBox1")), "Preferences connections");
    preferences->Close();

    const QString csv = path(QStringLiteral("in.csv"));
    QFile data(csv);
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    // Three values a line, to match the three columns of t.
    data.write("3,gamma,30\n4,delta,40\n");
    // Closing writes out what is still buffered, so the import finds the complete file.
    data.close();
    // Both the answer to the first dialog and the file to open are queued before the menu choice
    // that asks for them.
    answerNextDialog(QString(), QStringLiteral("OK"));
    ui().openFiles.push_back(csv);
    menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
    ASSERT_TRUE(waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 3000))
        << "the import wizard did not open";
    settle(300);
    ImportWizard *wizard = shownWindow<ImportWizard>();
    expectListRead(wizard->ControlAs<platform::Listbox>(QStringLiteral("ListBox2")), "import wizard");
    wizard->Close();

    ui().dialogActions.push_back([](QDialog *dialog) {
        settle(200);
        auto *options = dynamic_cast<platform::Window *>(dialog);
        ASSERT_TRUE(options) << "the dump options did not open";
        expectListRead(options->ControlAs<platform::Listbox>(QStringLiteral("ListBox1")), "dump export");
        dialog->reject();
    });
    window.HandleMenuItem(QStringLiteral("ExportQuorMysqlDump"));
    settle(300);

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
    settle(200);
    // The button is answered by a popup first and the dialog after it, so a choice is queued for
    // the one and an action for the other.
    ui().popupChoices.push_back(QStringLiteral("Trigger"));
    ui().dialogActions.push_back([](QDialog *dialog) {
        settle(200);
        auto *trigger = dynamic_cast<platform::Window *>(dialog);
        ASSERT_TRUE(trigger) << "Create Trigger did not open";
        expectListRead(trigger->ControlAs<platform::Listbox>(QStringLiteral("Listbox1")), "Create Trigger");
        dialog->reject();
    });
    clickControl(window, addTriggerButton());
    settle(300);
    // The checks above live inside queued actions. If a dialog never opened, its action would stay
    // in the queue and its checks would be skipped without a failure, which this line turns into
    // one.
    EXPECT_TRUE(ui().dialogActions.empty()) << ui().dialogActions.size() << " windows never opened";
}

// The toolbar's captions under their icons, enabled (AutoCommit) and disabled (BEGIN, ROLLBACK,
// COMMIT in AutoCommit mode): a disabled caption still reads, and is visibly dimmer.
TEST_P(ColourJourney, DisabledToolbarLabelsReadAndLookDisabled)
{
    const QString file = path(QStringLiteral("toolbar.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY);"));
    if (GetParam().inactive) {
        // A desktop that shades a window in the background: its captions read on that shade.
        QPalette shaded = QApplication::palette();
        shaded.setColor(QPalette::Inactive, QPalette::Window,
                        GetParam().dark ? QColor(0x30, 0x30, 0x30) : QColor(0xD4, 0xD4, 0xD4));
        // Must come before launch(), so the toolbar is built under the shaded palette. TearDown
        // restores the palette saved in SetUp, which undoes this change as well.
        QApplication::setPalette(shaded);
    }
    launch({file});
    TABLEBROWSER &window = front();
    Toolbar1 &bar = window.Toolbar11();
    keepPicture(&window, "toolbar");
    // Returns the contrast of one button's caption. It uses EXPECT because ASSERT cannot leave a
    // function that returns a value; a missing button gives 0.0, which then fails the floor it is
    // compared with.
    const auto captionContrast = [&](platform::ToolItem *item) {
        QWidget *button = bar.qtToolBar()->widgetForAction(item->action());
        EXPECT_TRUE(button && button->isVisible()) << item->Name().toStdString();
        if (!button)
            return 0.0;
        // The caption's line at the button's foot, below the icon.
        const int line = button->fontMetrics().height();
        // For a button of 60 x 50 and a line height of 16 the area is 56 x 16 at (2, 32), which
        // leaves 2 pixels free at the sides and the foot.
        return shownContrast(button, QRect(2, button->height() - line - 2, button->width() - 4, line));
    };
    // The enabled caption is the yardstick for the three disabled ones, so its state has to be
    // certain before it is measured.
    ASSERT_TRUE(bar.AutoCommitButton->Enabled());
    const double enabled = captionContrast(bar.AutoCommitButton);
    EXPECT_GE(enabled, kReadable) << GetParam().name << ": AutoCommit";
    for (platform::ToolItem *item : {bar.BeginButton, bar.RollBackButton, bar.CommitButton}) {
        ASSERT_FALSE(item->Enabled()) << item->Name().toStdString();
        const double disabled = captionContrast(item);
        EXPECT_GE(disabled, kReadableDisabled) << GetParam().name << ": " << item->Name().toStdString();
        // Dimmer by at least a fifth, on top of the floor of 3. With the enabled caption at 10, a
        // disabled one has to lie from 3 up to just under 8.
        EXPECT_LT(disabled, 0.8 * enabled)
            << GetParam().name << ": " << item->Name().toStdString() << " does not look disabled";
    }
}

// Runs each test once for each of the four schemes. The last argument puts the scheme's name in
// place of an index, as in "Schemes/ColourJourney.FixedColourListsRead/dark_behind".
INSTANTIATE_TEST_SUITE_P(Schemes, ColourJourney,
                         ::testing::Values(Scheme{"light", false, false}, Scheme{"dark", true, false},
                                           Scheme{"light_behind", false, true}, Scheme{"dark_behind", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });
