#pragma once
// A popup menu (a drop-down list of rows). Rows count from 0; a row "-" is a separator line.
// ListIndex is the chosen row, -1 for none: adding rows to an empty popup chooses nothing.
// Change fires on every real change of ListIndex, by the user or by code (removing the
// chosen row makes it -1). MouseDown comes before the list opens; true keeps it closed.
#include "platform/ui/Control.h"
#include "platform/ui/TypeAhead.h"

class QAbstractItemView;
class QComboBox;
class QKeyEvent;

namespace platform {

class PopupMenu : public Control {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget *parent = nullptr);

    void AddRow(const QString &text);
    void AddRows(const QStringList &texts);
    void AddSeparator() { AddRow(QStringLiteral("-")); }
    void InsertRow(int row, const QString &text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    // Text of row `row`; OutOfBoundsException outside the rows.
    QString List(int row) const;
    void setList(int row, const QString &text);
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);
    // What the open list shows for a row in place of its text (its text with a note: "notes_fts
    // \u2014 full-text FTS5"), set in by `indent` pixels; the row's text (List, Text) stays.
    void setRowShown(int row, const QString &shown, int indent = 0);
    // What the open list shows for a row: that text where one was set, else the row's text.
    QString ShownRow(int row) const;
    int RowIndent(int row) const;
    // A row typing its text's start reaches only when no other row begins with what was typed
    // (a table SQLite keeps for a virtual table, listed among those a user edits).
    void setRowComesLast(int row, bool last);
    int ListIndex() const { return listIndex_; }
    // OutOfBoundsException for a row that is neither -1 nor a row.
    void setListIndex(int row);
    // Text of the chosen row ("" for none).
    QString Text() const;

    std::function<void(PopupMenu &)> Change;
    std::function<bool(PopupMenu &, int x, int y)> MouseDown;

    QComboBox *comboBox() const { return combo_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkRow(int row) const;
    void showIndex();
    void userChose(int row);
    // A key typed into the popup, closed (`list` null) or open: the row its text reaches is
    // chosen (closed) or shown current (open). False for a key that is no text.
    bool typeAheadKey(QKeyEvent &key, QAbstractItemView *list);

    QComboBox *combo_;
    int listIndex_ = -1;
    bool syncing_ = false;
    TypeAhead typeAhead_;
};

} // namespace platform
