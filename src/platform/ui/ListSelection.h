#pragma once
// The selection and the scrolling of a list control's rows, whatever item view shows them (the
// list box's tree, the query result list's table): which rows are selected, the row at the top,
// the scroll bars, and the row and column under a point. Rows are the view's rows from 0; a row
// outside the list raises OutOfBoundsException. A base of the list controls, which hand it
// their view as they are made.
class QAbstractItemView;
class QWidget;

namespace platform {

class ListSelection {
public:
    // When a scroll bar shows: never, only while the rows (or columns) do not fit, or always.
    enum class ScrollBarMode { Never, AsNeeded, Always };

    bool Selected(int row) const;
    // The first selected row, -1 for none; setting it selects that row only (-1: none).
    int ListIndex() const;
    void setListIndex(int row);
    int SelCount() const;
    void setMultipleSelection(bool multiple);
    int ScrollPosition() const;
    void setScrollPosition(int row);
    // The scroll bars: by default a vertical one as needed and no horizontal one. A selection
    // never scrolls the list sideways; only the horizontal bar does.
    ScrollBarMode ScrollBarVertical() const { return scrollBarVertical_; }
    ScrollBarMode ScrollBarHorizontal() const { return scrollBarHorizontal_; }
    void setScrollBarVertical(ScrollBarMode mode);
    void setScrollBarHorizontal(ScrollBarMode mode);
    // Row and column under a point of the list (-1 when none).
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;

protected:
    ListSelection() = default;
    ~ListSelection() = default;
    ListSelection(const ListSelection &) = delete;
    ListSelection &operator=(const ListSelection &) = delete;
    // The list control (points are in its coordinates) and the view inside it that shows the
    // rows; the view takes the scroll bars' modes.
    void attachView(QWidget &list, QAbstractItemView &view);

private:
    int rowCount() const;
    void checkRow(int row) const;

    QWidget *list_ = nullptr;
    QAbstractItemView *view_ = nullptr;
    ScrollBarMode scrollBarVertical_ = ScrollBarMode::AsNeeded;
    ScrollBarMode scrollBarHorizontal_ = ScrollBarMode::Never;
};

} // namespace platform
