#pragma once
// The grid cell a cell text editor opened on, and the one way its text goes back: into that
// cell, with the row marked edited and the column listed as changed, exactly as an edit typed
// into the cell, so the grid's own row commit (updaterecord) writes it to the table and
// reports its failure. The editor runs no SQL itself.
//
// The cell is remembered at opening: a later move of the grid's edit cell, a refill that
// shrank the grid or a grid that is gone never lets the text land in another cell. A NULL
// cell whose text comes back unchanged ("nul") or emptied stays NULL, as in the grid's own
// edit field; the text "nul" of a non-NULL cell stays text. A text the user did not change is
// not written at all: the value keeps its bytes and its type.
//
// A value whose text would not give back its bytes (binary data, control bytes, or line ends that the text
// area would change) is shown as its bytes in hex, read-only, and nothing is ever written
// back from it. A text whose lines all end in CR LF (or all in CR) keeps that line end.
//
// Opening reads the value once: a text is decoded once and checked without a second copy
// (the grid remembers a long value's check), and bytes shown as hex are handed over as bytes,
// never as their 3-characters-a-byte text.
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>

class listboxcanvasClass;

class CellEditSource {
public:
    // Remembers the grid's edit cell and returns its text (nothing for a value shown as its
    // bytes); OutOfBoundsException when the edit cell lies outside the grid's rows and columns
    // (nothing is remembered then).
    QString open(listboxcanvasClass &grid);
    // Whether the opened value is shown as its bytes in hex, and those bytes.
    bool showsBytes() const { return showsBytes_; }
    const QByteArray &bytes() const { return bytes_; }
    // False when the opened value can only be shown (as hex), never edited as text.
    bool editable() const { return editable_; }
    // The text the editor's area holds once the cell's text was put into it: OK with this
    // text leaves the cell alone (an unchanged blob is not rewritten as text). Only an editable
    // value needs it.
    void shown(const QString &editorText) { shown_ = editorText; }
    // Writes `text` back when the user changed it, `current` (the window's editlistbox now) is
    // the grid the editor opened on and the cell still exists; false when nothing was written.
    bool writeBack(listboxcanvasClass *current, const QString &text) const;

private:
    QPointer<listboxcanvasClass> grid_;
    int64_t row_ = -1;
    int64_t column_ = -1;
    bool wasnull_ = false;
    bool editable_ = true;
    bool showsBytes_ = false;
    QByteArray bytes_;
    QString lineEnd_ = QStringLiteral("\n");
    QString shown_;
};
