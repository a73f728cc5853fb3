/*
 * Splits the build's QS_VERSION text at its points on each call and hands out the numbers singly
 * or as text.
 */
#include "help/ProgramVersion.h"

#include <QtCore/QStringList>

int ProgramVersion::part(int index)
{
    const QStringList parts = QStringLiteral(QS_VERSION).split(QLatin1Char('.'));
    // A missing or non-numeric part counts as 0: "4.1" gives 4, 1, 0.
    return index < parts.size() ? parts[index].toInt() : 0;
}

int ProgramVersion::Major() { return part(0); }
int ProgramVersion::Minor() { return part(1); }
int ProgramVersion::Bug() { return part(2); }

QString ProgramVersion::dotted() { return QStringLiteral("%1.%2.%3").arg(Major()).arg(Minor()).arg(Bug()); }

QString ProgramVersion::feedbackForm(int major, int minor, int bug)
{
    return QStringLiteral("%1.%2%3").arg(major).arg(minor).arg(bug);
}
