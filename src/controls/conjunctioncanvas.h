#pragma once
// The word between two search rows, "AND" or "OR". The class holds only the word: its
// window draws it and switches it through the canvas's Paint, MouseDown and MouseUp events,
// which the class leaves to the window. Writing `text` does not repaint; the writer refreshes.
#include "platform/ui/Canvas.h"

class conjunctioncanvas : public platform::Canvas {
    Q_OBJECT
public:
    explicit conjunctioncanvas(QWidget *parent = nullptr);
    ~conjunctioncanvas() override;

    QString text = QStringLiteral("AND");

    // The other conjunction: "OR" after "AND" (letter case ignored), "AND" after anything else.
    static QString switched(const QString &conjunction);
};
