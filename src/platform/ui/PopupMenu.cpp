/*
 * Wraps a combo box whose own current index is not trusted: listIndex_ holds the chosen row, and
 * the box is made to follow it. The box's index signal leads to userChose, which takes over a
 * choice made by mouse or keys; while syncing_ is set, the signal comes from this code's own edits
 * and is ignored. Rows live only in the box, with tag, shown text, indent and ranking stored as
 * item data. Key and mouse presses pass through eventFilter before the box or its open list gets
 * them.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Window.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace platform {

namespace {

// Qt::UserRole itself holds the row's tag, so these start one above it.
constexpr int kShownRole = Qt::UserRole + 1;
constexpr int kIndentRole = Qt::UserRole + 2;
constexpr int kLastRole = Qt::UserRole + 3;

// Draws a row of the open list as it is to be shown, set in by its indent.
class ShownRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const QVariant shown = index.data(kShownRole); shown.isValid())
            option->text = shown.toString();
        // A row without an indent yields an invalid variant, which toInt turns into 0.
        option->rect.adjust(index.data(kIndentRole).toInt(), 0, 0, 0);
    }
};

} // namespace

PopupMenu::PopupMenu(QWidget *parent) : Control(parent), combo_(new QComboBox)
{
    setInner(combo_);
    connect(combo_, &QComboBox::currentIndexChanged, this, &PopupMenu::userChose);
    // While the list is open its keys go to the view, not to the box, so type-ahead has to listen
    // there too.
    combo_->view()->installEventFilter(this);
}

void PopupMenu::setRowComesLast(int row, bool last)
{
    checkRow(row);
    combo_->setItemData(row, last, kLastRole);
}

bool PopupMenu::typeAheadKey(QKeyEvent &key, QAbstractItemView *list)
{
    const QString text = key.text();
    // Space opens the closed popup and picks in the open list, as everywhere.
    if (text.isEmpty() || !text.at(0).isPrint() || key.key() == Qt::Key_Space ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    std::vector<TypeAhead::Row> rows;
    rows.reserve(size_t(combo_->count()));
    const QAbstractItemModel *model = combo_->model();
    for (int row = 0; row < combo_->count(); ++row) {
        const QModelIndex index = model->index(row, combo_->modelColumn());
        const bool separator = combo_->itemData(row, Qt::AccessibleDescriptionRole).toString() ==
                               QLatin1String("separator");
        // Disabled rows and separators are listed as well, marked as not choosable, so that
        // positions in this vector stay equal to row numbers.
        rows.push_back({combo_->itemText(row), combo_->itemData(row, kLastRole).toBool(),
                        !separator && (model->flags(index) & Qt::ItemIsEnabled)});
    }
    const int current = list ? list->currentIndex().row() : combo_->currentIndex();
    const int chosen = typeAhead_.rowFor(text, rows, current);
    // In the open list only the highlight moves, and Change waits until the row is picked. In the
    // closed popup the box's signal runs userChose, so Change fires at once.
    if (chosen >= 0 && chosen != current) {
        if (list)
            list->setCurrentIndex(model->index(chosen, combo_->modelColumn()));
        else
            combo_->setCurrentIndex(chosen);
    }
    // The key counts as used even when no row matched, so the box's own keyboard search does not
    // act on it as well.
    return true;
}

// Qt moves its current index by itself (first row added, rows removed); the popup shows our
// ListIndex again and only a change of ListIndex raises Change.
void PopupMenu::showIndex()
{
    // Without the flag, userChose would take this for a choice by the user. It is cleared rather
    // than restored, so callers finish their own guarded edit before calling.
    syncing_ = true;
    combo_->setCurrentIndex(listIndex_);
    syncing_ = false;
}

void PopupMenu::userChose(int row)
{
    if (syncing_)
        return;
    if (row == listIndex_)
        return;
    // Stored before Change runs, so the handler already reads the new ListIndex.
    listIndex_ = row;
    if (Change)
        Change(*this);
}

void PopupMenu::checkRow(int row) const
{
    // The box passes over a bad row silently, hence the explicit check. In an empty popup it
    // rejects every row, 0 included.
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException();
}

void PopupMenu::AddRow(const QString &text) { InsertRow(ListCount(), text); }

void PopupMenu::AddRows(const QStringList &texts)
{
    for (const QString &text : texts)
        AddRow(text);
}

void PopupMenu::InsertRow(int row, const QString &text)
{
    // With three rows, 99 appends at 3 and -5 inserts at 0; nothing is thrown here.
    row = std::clamp(row, 0, ListCount());
    syncing_ = true;
    if (text == QLatin1String("-"))
        combo_->insertSeparator(row);
    else
        combo_->insertItem(row, text);
    syncing_ = false;
    // The chosen row keeps its place in the choice: with row 2 chosen, inserting at 1 or 2 makes
    // it 3. With none chosen, -1 stays -1. The number moves without Change, since the same row is
    // still chosen.
    if (listIndex_ >= row)
        ++listIndex_;
    showIndex();
}

void PopupMenu::RemoveRow(int row)
{
    checkRow(row);
    syncing_ = true;
    combo_->removeItem(row);
    syncing_ = false;
    // Qt would move on to a neighbouring row; here removing the chosen row leaves none. Removing
    // row 0 while 2 is chosen only renumbers the choice to 1, without Change.
    if (row == listIndex_) {
        listIndex_ = -1;
        showIndex();
        if (Change)
            Change(*this);
        return;
    }
    if (listIndex_ > row)
        --listIndex_;
    showIndex();
}

void PopupMenu::DeleteAllRows()
{
    syncing_ = true;
    combo_->clear();
    // setRowShown only ever widens the list, so the width is given back here.
    combo_->view()->setMinimumWidth(0);
    syncing_ = false;
    const bool changed = listIndex_ != -1;
    listIndex_ = -1;
    if (changed && Change)
        Change(*this);
}

int PopupMenu::ListCount() const { return combo_->count(); }

QString PopupMenu::List(int row) const
{
    checkRow(row);
    return combo_->itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")
               ? QStringLiteral("-")
               : combo_->itemText(row);
}

void PopupMenu::setList(int row, const QString &text)
{
    checkRow(row);
    combo_->setItemText(row, text);
}

QVariant PopupMenu::RowTag(int row) const
{
    checkRow(row);
    return combo_->itemData(row, Qt::UserRole);
}

void PopupMenu::setRowTag(int row, const QVariant &tag)
{
    checkRow(row);
    combo_->setItemData(row, tag, Qt::UserRole);
}

void PopupMenu::setRowShown(int row, const QString &shown, int indent)
{
    checkRow(row);
    // Installed once, by the first row that needs it, and owned by the box.
    if (!dynamic_cast<ShownRowDelegate *>(combo_->itemDelegate()))
        combo_->setItemDelegate(new ShownRowDelegate(combo_));
    combo_->setItemData(row, shown, kShownRole);
    combo_->setItemData(row, indent, kIndentRole);
    // The open list is as wide as its longest row, so the note is read whole.
    QAbstractItemView *view = combo_->view();
    // A text 180 pixels wide with indent 16 asks for 228; a list already at 300 stays there.
    const int wanted = combo_->fontMetrics().horizontalAdvance(shown) + indent + 32;
    view->setMinimumWidth(std::max(view->minimumWidth(), wanted));
}

QString PopupMenu::ShownRow(int row) const
{
    checkRow(row);
    const QVariant shown = combo_->itemData(row, kShownRole);
    // Validity is tested, not emptiness: a row given an empty shown text shows nothing instead of
    // its own text.
    return shown.isValid() ? shown.toString() : List(row);
}

int PopupMenu::RowIndent(int row) const
{
    checkRow(row);
    return combo_->itemData(row, kIndentRole).toInt();
}

void PopupMenu::setListIndex(int row)
{
    if (row != -1)
        checkRow(row);
    if (row == listIndex_)
        return;
    // Has to precede showIndex, which copies listIndex_ into the box with the signal muted; Change
    // is therefore raised here.
    listIndex_ = row;
    showIndex();
    if (Change)
        Change(*this);
}

QString PopupMenu::Text() const { return listIndex_ < 0 ? QString() : combo_->itemText(listIndex_); }

bool PopupMenu::eventFilter(QObject *watched, QEvent *event)
{
    // An editable popup keeps Return to itself; like every other control it lets the window
    // press its default button with it first.
    if (watched == combo_ && event->type() == QEvent::KeyPress && combo_->isEditable()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && TrueWindow()) {
            // The window gets a copy, whose accepted flag tells whether it used the key. If not,
            // the original event goes on to the box unchanged.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(TrueWindow(), &copy);
            if (copy.isAccepted())
                return true;
        }
    }
    // Typing a row's start chooses it, ranked as the rows are (TypeAhead), in the closed popup and
    // in its open list alike.
    if (event->type() == QEvent::KeyPress && !combo_->isEditable() &&
        (watched == combo_ || watched == combo_->view()) &&
        typeAheadKey(*static_cast<QKeyEvent *>(event), watched == combo_ ? nullptr : combo_->view()))
        return true;
    if (watched == combo_ && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        noteMousePress(mouse->button());
        // Coordinates are relative to the box. A true answer swallows the press, so the list does
        // not open.
        const QPoint p = mouse->position().toPoint();
        if (MouseDown && MouseDown(*this, p.x(), p.y()))
            return true;
    }
    return Control::eventFilter(watched, event);
}

} // namespace platform
