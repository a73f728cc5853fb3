/*
 * Picks the view's name and the reason out of SQLite's error text by fixed marks in it, and words
 * the question from them. The question names a missing table only where the reason begins with the
 * words for one.
 */
#include "structure/BrokenViewRefusal.h"

std::optional<BrokenViewRefusal> BrokenViewRefusal::in(const QString &failure)
{
    const QString head = QStringLiteral("error in view ");
    const qsizetype at = failure.indexOf(head);
    if (at < 0)
        return std::nullopt;
    const qsizetype nameStart = at + head.size();
    const qsizetype colon = failure.indexOf(QStringLiteral(": "), nameStart);
    // For "error in view v: no such table: main.t" nameStart is 14 and colon 15, so the view is
    // "v" and the reason starts at 17. A colon not found (-1) and an empty name both end here.
    if (colon <= nameStart)
        return std::nullopt;
    BrokenViewRefusal refusal;
    refusal.view = failure.mid(nameStart, colon - nameStart);
    // SQLite's words run to the line's end, or to the sentence a caller added after them.
    QString reason = failure.mid(colon + 2);
    // Both marks are tried, so the reason ends at whichever comes first.
    for (const QString &end : {QStringLiteral("\n"), QStringLiteral("  ")})
        if (const qsizetype stop = reason.indexOf(end); stop >= 0)
            reason.truncate(stop);
    refusal.reason = reason;
    const QString noTable = QStringLiteral("no such table: ");
    if (reason.startsWith(noTable)) {
        refusal.missingTable = reason.mid(noTable.size());
        if (refusal.missingTable.startsWith(QLatin1String("main.")))
            refusal.missingTable.remove(0, 5);
    }
    return refusal;
}

QString BrokenViewRefusal::question() const
{
    const QString misses = missingTable.isEmpty()
                               ? QStringLiteral(" no longer works (") + reason + u')'
                               : QStringLiteral(" no longer works: the table ") + missingTable +
                                     QStringLiteral(" it reads is not in the file (") + reason + u')';
    return QStringLiteral("The rename was refused because the view ") + view + misses +
           QStringLiteral(".\n\nWhile a broken view is in the file, SQLite refuses every rename of a table or field "
                          "in it. Drop the view, or show its text to mend it; nothing was renamed.");
}
