#pragma once
// The grid's in-place edit field: a borderless single-line text area laid over the cell being
// edited. Every change typed while it shows is written straight into the grid's cell; its
// focus, text and key events reach the grid's owner as the grid's Cell... events.
//
// An edit runs from the grid's `editcell` (which fills, places, shows and focuses the field)
// to its end: the field losing the focus, or the grid ending it (`hideTheEditcell`, another
// `editcell`, a sort or column move). Ending an edit runs the lost-focus steps exactly once.
//
// Line ends: the field hands its text back with LF line breaks; every change reaches the cell
// with the line end its value had when the edit began (`lineend`), so an edit keeps CR LF.
//
// A value the grid shows in another form (`shownform`) is edited as stored (`storedform`, which
// the cell holds for the edit); an edit that ends with it unchanged shows the grid's form again.
//
// NULL: a NULL cell opens empty when the grid draws NULL as a picture (else it shows "nul").
// When the edit ends with the cell an empty text, a cell that was NULL becomes NULL again; a
// value typed into it stays.
#include "grid/GridCell.h"
#include "platform/ui/TextArea.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <optional>

class listboxcanvasClass;

class listboxcanvaseditcell : public platform::TextArea {
    Q_OBJECT
public:
    explicit listboxcanvaseditcell(QWidget *parent = nullptr);

    int64_t parentcolumn = 0;
    int64_t parentrow = 0;
    QPointer<listboxcanvasClass> parentlistbox;
    int64_t homeleft = 0; // where the field parks when it loses the focus
    int64_t hometop = 0;
    QString gotfocustext;                   // the cell's text when the field took the focus
    bool gotfocusnull = false;              // whether the cell was NULL then
    QString lineend = QStringLiteral("\n"); // the edited value's line end
    GridCell shownform;                     // the grid's cell of a value shown in another form
    std::optional<QString> storedform;      // that value as stored, which the edit starts from
    bool typedinto = false;                 // the text changed since the edit began

    // True from the field taking the focus for a cell until that edit ends.
    bool editing() const { return editing_; }

    // The field's handlers of its own events (the text area's got focus, text change, lost
    // focus and key down); the grid calls the first and third itself where Qt would not.
    void Event_GotFocus();
    void Event_TextChange();
    void Event_LostFocus();
    bool Event_KeyDown(const QString &key);

private:
    listboxcanvasClass &grid() const;

    bool editing_ = false;
};
