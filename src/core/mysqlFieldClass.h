#pragma once
// The description of one column of a grid or result list: what the table's definition says
// of it, and how the grid shows it.
#include <QtCore/QString>

#include <cstdint>

class mysqlFieldClass {
public:
    QString name;   // the column's name (a design-time grid: its heading)
    QString type;   // declared type without its parenthesised part, trimmed; "integer" for the row id
    QString length; // the first number inside the type's parentheses; empty when none or 0
    bool canbenull = false;
    bool isprimary = false;
    QString defaultvalue;
    QString extra; // "auto_increment" for an integer column that alone is the primary key
    bool iszerofill = false;
    bool isunsigned = false;
    bool isbinary = false;
    bool isnumeric = false; // sorted and shown as numbers
    bool hide = false;      // not drawn, hit-tested or edited by the grid
    int64_t left = 0;
    int64_t width = 0;      // pixels
    int64_t alignment = 0;  // 0 default, 3 right-aligned
    bool isBoolean = false; // a Boolean result column of a query or view
};
