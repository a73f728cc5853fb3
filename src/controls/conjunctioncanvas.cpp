/*
 * Switches the word and answers in capitals whatever the input's case, so "and" gives "OR" and an
 * empty text "AND".
 */
#include "controls/conjunctioncanvas.h"

conjunctioncanvas::conjunctioncanvas(QWidget *parent) : platform::Canvas(parent) {}

conjunctioncanvas::~conjunctioncanvas() = default;

QString conjunctioncanvas::switched(const QString &conjunction)
{
    return conjunction.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0 ? QStringLiteral("OR")
                                                                               : QStringLiteral("AND");
}
