#pragma once
// The natural widths of the query result's columns, as "Resize column widths" sets them: each
// column as wide as its heading and its widest cell, plus a margin; the scan of a column ends at
// its first cell wider than 500 pixels, so that one long text does not make the column huge.
// Measuring a million rows takes seconds, so they are measured on a thread of their own over a
// snapshot of the rows (a copy shares them), and the widths come back to the user-interface
// thread.
#include "grid/GridCellArray.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QImage>

#include <functional>

class QObject;

struct QueryColumnFit {
    QFont font;           // the font the cells are drawn in
    QImage device;        // a surface of the resolution they are measured at
    QStringList headings; // one per column
    GridCellArray rows;   // cells 0 .. columns - 1 of each row hold the texts shown
    QString nullText;     // what a NULL cell shows

    // The widths as the list takes them: "w0,w1,...".
    QString widths() const;
    // Measures `fit` on a thread of its own; `arrived` gets the widths on the user-interface
    // thread, unless `receiver` is gone by then.
    static void inBackground(QueryColumnFit fit, QObject *receiver, std::function<void(const QString &)> arrived);
};
