/*
 * Runs a dialog that builds an ordered list of sort terms and reloads the content grid by them.
 * Opening it copies the grid's headings into the left list, and moving a heading appends a row to
 * the right list, with the column name in the cell and the direction letter in the row tag. The
 * radio buttons rewrite the tag of the selected row. Sorting reads the rows from top to bottom,
 * turns them into an ordering text and hands it to ContentPage with the grid's last condition. The
 * rows and their tags are the only store of the terms.
 */
#include "content/SortRecords.h"

#include "content/ContentPage.h"
#include "core/Module1.h"
#include "core/RichTextModule.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QRadioButton>

namespace {

const QColor kEvenRowColor(0xE6, 0xE6, 0xFF);

// The controls besides the two lists, as data: name, left, top, width, height, caption.
struct Place {
    const char *name;
    int left, top, width, height;
    const char *caption;
    int tabIndex;
};
// The order of the entries matters: _CreateControls0 pairs entry i with handlers[i], so a button
// added or moved here needs the same change there.
constexpr Place kButtons[] = {
    {"PushButton6", 203, 43, 89, 20, "Clear All", 16}, {"PushButton7", 203, 74, 89, 20, "Clear", 17},
    {"PushButton8", 203, 104, 89, 20, "> Move >", 18}, {"PushButton9", 203, 134, 89, 20, "Sort", 19},
    {"PushButton10", 203, 186, 89, 20, "Done", 20},
};
constexpr Place kLabels[] = {
    {"StaticText1", 304, 16, 100, 20, "Sort Order", 8},
    {"StaticText2", 20, 16, 171, 20, "Database Fields", 9},
};
constexpr Place kRadios[] = {
    {"RadioButton1", 32, 218, 152, 20, "Ascending order (A-Z)", 6},
    {"RadioButton2", 32, 243, 169, 20, "Descending order (Z-A)", 7},
};

// A name written bare only when it is a plain word: letters, digits and underscores, not
// starting with a digit, and no word of the SQL vocabulary.
bool needsQuoting(const QString &name)
{
    // The empty test has to come first, because name[0] is read right after it.
    if (name.isEmpty() || name[0].isDigit() || RichTextModule::nameiscomplex(name))
        return true;
    // isLetterOrNumber accepts letters of other scripts too, so the limit of 128 narrows it to
    // ASCII: Größe is quoted because of its ö.
    for (QChar ch : name)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != QLatin1Char('_'))
            return true;
    return false;
}

bool stripeRow(platform::Graphics &g, int row)
{
    if (row % 2 == 0) {
        g.ForeColor = kEvenRowColor;
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}

} // namespace

SortRecords::SortRecords()
{
    // The controls are built during construction, so that ListBox1 exists by the time Event_Open
    // fills it.
    Layout();
    CreateControls();
}

SortRecords &SortRecords::Shared() { return platform::SharedInstance<SortRecords>(); }

QString SortRecords::orderclause(const std::vector<Term> &terms)
{
    if (terms.empty())
        return {};
    QString text = QStringLiteral(" ORDER by  ");
    for (const auto &[name, letter] : terms) {
        const QString written = needsQuoting(name) ? platform::quoteIdentifier(name) : name;
        if (letter == QLatin1String("A"))
            text += written + QLatin1Char(',');
        else if (letter == QLatin1String("D"))
            text += written + QStringLiteral(" DESC,");
    }
    // Each term leaves a comma behind it, so just the last one has to go. When neither name needs
    // quoting, city with A and age with D build " ORDER by  city,age DESC," and the chop leaves "
    // ORDER by  city,age DESC".
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

void SortRecords::Layout()
{
    setTitle(QStringLiteral("Sort Records"));
    setContentSize(495, 299); // the minimum height: the layout's 275 would cut the radio buttons
    setMinimumContentSize(495, 299);
    // The minimum and maximum widths are both 495, so the window can grow in height only.
    setMaximumContentSize(495, 32000);
    setResizeable(true);
}

void SortRecords::CreateControls() { _CreateControls0(); }

void SortRecords::_CreateControls0()
{
    const int lefts[] = {20, 304};
    for (int i = 0; i < 2; ++i) {
        // The names come out as ListBox1 and ListBox2, which the accessors look up.
        auto &list = NewControl<platform::Listbox>(QStringLiteral("ListBox%1").arg(i + 1));
        list.setBounds(lefts[i], 43, 171, 163);
        list.setLocks(true, true, false, true);
        list.setColumnCount(1);
        list.setHasHeading(false);
        list.setRowHeight(18);
        list.setTextSize(11);
        list.TabIndex = i;
    }
    ListBox1().CellBackgroundPaint = platform::Bind(this, &SortRecords::ListBox1_CellBackgroundPaint);
    ListBox1().DoubleClick = platform::Bind(this, &SortRecords::ListBox1_DoubleClick);
    ListBox2().setEnableDragReorder(true);
    ListBox2().CellClick = platform::Bind(this, &SortRecords::ListBox2_CellClick);
    ListBox2().CellBackgroundPaint = platform::Bind(this, &SortRecords::ListBox2_CellBackgroundPaint);
    platform::useFixedListColours(&ListBox1());
    platform::useFixedListColours(&ListBox2());
    for (const Place &p : kRadios) {
        auto &radio = NewControl<platform::RadioButton>(QString::fromLatin1(p.name));
        radio.setBounds(p.left, p.top, p.width, p.height);
        radio.setLocks(true, false, false, true);
        radio.setCaption(QString::fromLatin1(p.caption));
        radio.setTextSize(12);
        radio.TabIndex = p.tabIndex;
        // The filter sits on the inner Qt widget, because that is the object eventFilter compares
        // its watched pointer with.
        radio.radioButton()->installEventFilter(this);
    }
    // Ascending is the starting choice, matching the "A" that addSelectedField gives a new term.
    // No tag is touched here, since tags change through the mouse press handlers and not through
    // setValue.
    RadioButton1().setValue(true);
    for (const Place &p : kLabels) {
        auto &label = NewControl<platform::Label>(QString::fromLatin1(p.name));
        label.setBounds(p.left, p.top, p.width, p.height);
        label.setLocks(true, true, false, false);
        label.setText(QString::fromLatin1(p.caption));
        label.setTextSize(12);
        label.TabIndex = p.tabIndex;
    }
    using Handler = void (SortRecords::*)(platform::PushButton &);
    // Listed in the order of kButtons, as the loop below uses one index for both arrays.
    const Handler handlers[] = {&SortRecords::PushButton6_Action, &SortRecords::PushButton7_Action,
                                &SortRecords::PushButton8_Action, &SortRecords::PushButton9_Action,
                                &SortRecords::PushButton10_Action};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const Place &p = kButtons[i];
        auto &button = NewControl<platform::PushButton>(QString::fromLatin1(p.name));
        button.setBounds(p.left, p.top, p.width, p.height);
        button.setLocks(true, true, false, false);
        button.setCaption(QString::fromLatin1(p.caption));
        button.TabIndex = p.tabIndex;
        button.Action = platform::Bind(this, handlers[i]);
    }
    PushButton9().setDefault(true);
    // Comes last, when all the controls exist and have their TabIndex.
    applyTabOrder();
}

// This accessor and those below find a control by the name it was created under, so a name changed
// in the tables or in _CreateControls0 must change here as well. They are of use only after
// CreateControls has run.
platform::Listbox &SortRecords::ListBox1() const { return ControlAs<platform::Listbox>(QStringLiteral("ListBox1")); }
platform::Listbox &SortRecords::ListBox2() const { return ControlAs<platform::Listbox>(QStringLiteral("ListBox2")); }
platform::RadioButton &SortRecords::RadioButton1() const
{
    return ControlAs<platform::RadioButton>(QStringLiteral("RadioButton1"));
}
platform::RadioButton &SortRecords::RadioButton2() const
{
    return ControlAs<platform::RadioButton>(QStringLiteral("RadioButton2"));
}
platform::Label &SortRecords::StaticText1() const { return ControlAs<platform::Label>(QStringLiteral("StaticText1")); }
platform::Label &SortRecords::StaticText2() const { return ControlAs<platform::Label>(QStringLiteral("StaticText2")); }
platform::PushButton &SortRecords::PushButton6() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton6"));
}
platform::PushButton &SortRecords::PushButton7() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton7"));
}
platform::PushButton &SortRecords::PushButton8() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton8"));
}
platform::PushButton &SortRecords::PushButton9() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton9"));
}
platform::PushButton &SortRecords::PushButton10() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton10"));
}

void SortRecords::Event_Open()
{
    // Must be set before the next call, which reaches the grid through it and adds nothing when it
    // is null.
    parentwindow = Module1::pwindow;
    propagatefieldnames();
}

void SortRecords::propagatefieldnames()
{
    if (!parentwindow)
        return;
    const listboxcanvasClass &grid = parentwindow->Contentlistbox();
    // Both limits are needed, as the column count and the heading array may differ in length.
    // Ubound is the last valid index: with columncount 5 and Ubound 3, the loop stops after index
    // 3 and adds four headings.
    for (int64_t i = 0; i < grid.columncount && i <= grid.heading.Ubound(); ++i)
        ListBox1().AddRow(grid.heading[i]);
}

bool SortRecords::ListBox1_CellBackgroundPaint(platform::Listbox &, platform::Graphics &g, int row, int)
{
    return stripeRow(g, row);
}

bool SortRecords::ListBox2_CellBackgroundPaint(platform::Listbox &, platform::Graphics &g, int row, int)
{
    return stripeRow(g, row);
}

void SortRecords::ListBox1_DoubleClick(platform::Listbox &) { addSelectedField(); }

void SortRecords::PushButton8_Action(platform::PushButton &) { addSelectedField(); }

// Shared by the double click and the Move button. The heading is copied and stays in ListBox1, so
// removing a term later needs nothing put back.
void SortRecords::addSelectedField()
{
    const int selected = ListBox1().ListIndex();
    if (selected < 0)
        return;
    const QString name = ListBox1().Cell(selected, 0);
    platform::Listbox &order = ListBox2();
    // A column can be a term only once, and names are compared without regard to case: with City
    // in the list, city is not added. The row already there keeps its place and direction.
    for (int row = 0; row < order.ListCount(); ++row)
        if (order.Cell(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return;
    const int row = order.AddRow(name);
    // The tag is required for the term to count, since orderclause writes a name only for the
    // letters "A" and "D".
    order.setRowTag(row, QStringLiteral("A"));
}

bool SortRecords::ListBox2_CellClick(platform::Listbox &list, int row, int, int, int)
{
    if (row < 0 || row >= list.ListCount())
        return true;
    const QString letter = list.RowTag(row).toString();
    // The row is selected first, so that the radio button's own action sees this row.
    list.setListIndex(row);
    // Brings the radio buttons in line with the direction stored on the clicked row.
    if (letter == QLatin1String("A"))
        RadioButton1().setValue(true);
    else if (letter == QLatin1String("D"))
        RadioButton2().setValue(true);
    return true;
}

bool SortRecords::RadioButton1_MouseDown(platform::RadioButton &, int, int)
{
    setSelectedDirection(QStringLiteral("A"));
    return false;
}

bool SortRecords::RadioButton2_MouseDown(platform::RadioButton &, int, int)
{
    setSelectedDirection(QStringLiteral("D"));
    return false;
}

void SortRecords::setSelectedDirection(const QString &letter)
{
    const int row = ListBox2().ListIndex();
    // The direction belongs to a single term, so without a selected row there is nothing to store
    // it on, and the user is asked to pick one.
    if (row < 0) {
        platform::ui().MsgBox(QStringLiteral("Please select a field before changing the sort order..."));
        return;
    }
    ListBox2().setRowTag(row, letter);
}

bool SortRecords::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The cast is valid because the type was tested above: Qt delivers MouseButtonPress as a
        // QMouseEvent.
        const auto *press = static_cast<QMouseEvent *>(event);
        const int x = int(press->position().x());
        const int y = int(press->position().y());
        if (watched == RadioButton1().radioButton())
            RadioButton1_MouseDown(RadioButton1(), x, y);
        else if (watched == RadioButton2().radioButton())
            RadioButton2_MouseDown(RadioButton2(), x, y);
    }
    // The handlers' return values are not used. The event goes on to the base class, whose answer
    // decides whether the radio button receives the press.
    return platform::Window::eventFilter(watched, event);
}

void SortRecords::PushButton6_Action(platform::PushButton &) { ListBox2().DeleteAllRows(); }

void SortRecords::PushButton7_Action(platform::PushButton &)
{
    const int row = ListBox2().ListIndex();
    if (row >= 0)
        ListBox2().RemoveRow(row);
}

// Built anew from the rows at each call, so a drag reorder, a removal or a changed direction needs
// no other bookkeeping. The first row becomes the leading sort column.
std::vector<SortRecords::Term> SortRecords::terms() const
{
    std::vector<Term> list;
    const platform::Listbox &order = ListBox2();
    for (int row = 0; row < order.ListCount(); ++row)
        list.emplace_back(order.Cell(row, 0), order.RowTag(row).toString());
    return list;
}

void SortRecords::PushButton9_Action(platform::PushButton &)
{
    const std::vector<Term> current = terms();
    // Both pointers are QPointers, which turn null when their object is destroyed, so a press
    // after the main window or grid has gone does nothing.
    if (current.empty() || !parentwindow || !parentlistbox)
        return;
    const QString where = parentlistbox->lastwhere;
    // Here lastwhere holds a marker word instead of a condition, in any letter case. The sort is
    // refused with a beep, so the word never reaches loadrecordset as a condition.
    if (where.compare(QLatin1String("danger"), Qt::CaseInsensitive) == 0) {
        platform::ui().Beep();
        return;
    }
    ContentPage::of(*parentwindow).loadrecordset(where, orderclause(current));
}

void SortRecords::PushButton10_Action(platform::PushButton &) { Close(); }

bool SortRecords::Event_KeyDown(const QString &key)
{
    // 27 is the character code of Escape.
    if (key == QString(QChar(27)))
        Close();
    return false;
}
