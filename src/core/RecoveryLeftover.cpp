/*
 * Turns the records that ended runs left in a folder into text for the user. findAll passes over
 * files locked by a running program, hands the bytes of the others to parse, deletes what parse
 * rejects and sorts the rest by age. message then words one record with the help of sqlText, and
 * forget deletes the file at the path findAll filled in. escaped and unescaped must stay exact
 * inverses, since RecoveryRecord writes through the one and parse reads through the other.
 */
#include "core/RecoveryLeftover.h"

#include "core/RecoverySpare.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QByteArray RecoveryLeftover::escaped(const QString &value)
{
    QByteArray out;
    const QByteArray bytes = value.toUtf8();
    out.reserve(bytes.size());
    // Going byte by byte is sound in UTF-8, where these four ASCII characters never occur inside a
    // longer sequence. Raw tabs and line feeds stay reserved as separators, so a statement of two
    // lines still fills one record line.
    for (char c : bytes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

QString RecoveryLeftover::unescaped(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    // One pass from the left consumes each backslash with its partner, so an escaped backslash
    // followed by n gives a backslash and the letter n, not a line feed. A lone backslash at the
    // very end is kept.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    }
    return QString::fromUtf8(out);
}

std::optional<RecoveryLeftover> RecoveryLeftover::parse(const QByteArray &bytes)
{
    // A record written into a file made ahead ends where the file's zeros begin.
    const qsizetype zeros = bytes.indexOf('\0');
    // A file of zeros alone is cut to an empty text, whose single empty line fails the first-line
    // test.
    const QList<QByteArray> lines = (zeros < 0 ? bytes : bytes.left(zeros)).split('\n');
    if (lines.isEmpty() || lines.first() != kFirstLine)
        return std::nullopt;
    RecoveryLeftover left;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype tab = line.indexOf('\t');
        const QByteArray key = tab < 0 ? line : line.left(tab);
        const QString value = tab < 0 ? QString() : unescaped(line.mid(tab + 1));
        // Line order carries the state: sent, done, sent yields two statements with lastRunning
        // true, and a further done clears it. Unknown keys, and the empty line after the final
        // line feed, are ignored.
        if (key == "file")
            left.file = value;
        else if (key == "began")
            left.began = QDateTime::fromString(value, Qt::ISODateWithMs);
        else if (key == "kind")
            left.transaction = value != QLatin1String("statement");
        else if (key == "sent")
            left.statements << value, left.lastRunning = true;
        else if (key == "done")
            left.lastRunning = false;
        else if (key == "end")
            left.endedBy = value;
    }
    // A header without a sent line has nothing to tell, so findAll deletes it like a file that is
    // no record.
    if (left.file.isEmpty() || left.statements.isEmpty())
        return std::nullopt;
    return left;
}

std::vector<RecoveryLeftover> RecoveryLeftover::findAll(const QString &folder)
{
    std::vector<RecoveryLeftover> found;
    if (folder.isEmpty())
        return found;
    const QDir dir(folder);
    // A spare file holds a record only where its rename was lost with the machine.
    const QStringList kinds = {QStringLiteral("*.record"), QLatin1Char('*') + QLatin1String(RecoverySpare::kSuffix)};
    for (const QString &name : dir.entryList(kinds, QDir::Files | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        QFile record(path);
        if (!record.open(QIODevice::ReadOnly))
            continue;
        // Held by a program that runs now: not a leftover.
        if (::flock(record.handle(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // The lock taken above goes when the QFile closes at the end of this pass.
        std::optional<RecoveryLeftover> left = parse(record.readAll());
        if (!left) {
            // Made and never written to (a spare, or the program ended at once): nothing to tell.
            QFile::remove(path);
            continue;
        }
        left->path = path;
        found.push_back(std::move(*left));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const RecoveryLeftover &a, const RecoveryLeftover &b) { return a.began < b.began; });
    return found;
}

namespace {

QString whenText(const QDateTime &time)
{
    if (!time.isValid())
        return QStringLiteral("at an unknown time");
    const QDateTime local = time.toLocalTime();
    return QStringLiteral("on %1 at %2")
        .arg(QLocale::c().toString(local.date(), QStringLiteral("d MMM yyyy")),
             local.time().toString(QStringLiteral("HH:mm")));
}

QString endText(const QString &endedBy)
{
    return endedBy.isEmpty() ? QStringLiteral("The program ended without closing its windows (it was killed, or its "
                                              "display went away).")
                             : QStringLiteral("The program ended because %1.").arg(endedBy);
}

} // namespace

QString RecoveryLeftover::message() const
{
    // mid(3) drops the leading "on " or "at ", both three characters long, so the brackets hold "3
    // May 2024 at 10:15" or "an unknown time". The values go into one arg call because chained
    // calls would also replace a %1 that occurs inside the SQL text.
    if (!transaction)
        return QStringLiteral("This statement was running on %1 when the program ended (%2); SQLite rolled it back; "
                              "nothing was changed:\n\n%3\n\n%4")
            .arg(file, whenText(began).mid(3), sqlText(), endText(endedBy));
    QString text = QStringLiteral("A transaction on %1, begun %2, was not committed when the program ended. %3 "
                                  "SQLite rolls an uncommitted transaction back, so the statements sent since BEGIN "
                                  "are not in the file:\n\n%4")
                       .arg(file, whenText(began), endText(endedBy), sqlText());
    if (lastRunning)
        text += QStringLiteral("\n\n(The last one was still running.)");
    return text;
}

QString RecoveryLeftover::sqlText() const
{
    QStringList lines;
    for (const QString &statement : statements)
        lines << (statement.endsWith(QLatin1Char(';')) ? statement : statement + QLatin1Char(';'));
    return lines.join(QLatin1Char('\n'));
}

bool RecoveryLeftover::forget() const { return QFile::remove(path); }
