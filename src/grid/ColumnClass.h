#pragma once
// One column of the grid: its width and painted place in pixels, the declared SQL type and
// size of the field shown in it, the values its popup offers, the alignment of its text and
// whether the field is numeric, part of the primary key or the table's auto-increment key, and
// why its values may not be edited where they may not.
// A plain record; the grid's `column` array holds one per column, element c for column c.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class ColumnClass {
public:
    int64_t index = 0;       // not used: a column's position is its index in `column`
    int64_t widthactual = 0; // width in pixels
    int64_t left = 0;        // left edge in pixels, as the last full repaint placed it
    bool isautoincrement = false;
    bool isprimarykey = false;
    QString type; // declared type without its "(...)"; "enum"/"BOOLEAN" draw popup cells
    bool isnumeric = false;
    int64_t alignment = 0;  // 3 right, 2 centred, anything else left
    int64_t length = 0;     // the number in the declared type's "(...)", 0 when none
    QStringList vlist;      // popup values in menu order; "-" is a separator line
    QString readonlyreason; // why the column's values can not be changed here; empty when they can
    QString name;           // not used: the name lives in `heading` and the field schema
    bool isnull = false;    // not used
};
