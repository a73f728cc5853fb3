#include "core/DatabaseFileKind.h"

#include "platform/text/SqlTokens.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

namespace {
// SQLite pages, and so the files of encrypted databases, come in multiples of this.
constexpr qint64 kSmallestPage = 512;
constexpr qint64 kHeadBytes = 4096;

struct Signature {
    QByteArrayView magic;
    const char *what;
};

// The first word of the text as SQLite reads it, blanks and comments passed by, upper-cased.
QString firstWord(const QByteArray &text)
{
    const QString sql = QString::fromUtf8(text);
    SqlTokens::Reader reader(sql);
    const std::optional<SqlTokens::Token> first = reader.next();
    if (!first || first->kind != SqlTokens::Kind::Name)
        return QString();
    return SqlTokens::textOf(sql, *first).toString().toUpper();
}

bool isText(QByteArray head)
{
    if (head.isEmpty() || head.contains('\0'))
        return false;
    // A character cut at the end of the head is no fault of the file.
    for (int cut = 0; cut < 3 && head.size() == kHeadBytes - cut && (uchar(head.back()) & 0x80) != 0; ++cut)
        head.chop(1);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(head);
    return !utf8.hasError() && !decoded.isEmpty();
}
} // namespace

QString DatabaseFileKind::describe(const QByteArray &head, qint64 size)
{
    if (size == 0 || head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return QString(); // SQLite's own: whatever is wrong, it is no question of what the file is
    static const Signature signatures[] = {
        {"PK\x03\x04", "a ZIP archive"},
        {"\x1f\x8b", "a gzip archive"},
        {"BZh", "a bzip2 archive"},
        {"\xfd"
         "7zXZ",
         "an xz archive"},
        {"7z\xbc\xaf", "a 7-Zip archive"},
        {"%PDF", "a PDF document"},
        {"\x89PNG", "a PNG picture"},
        {"\xff\xd8\xff", "a JPEG picture"},
        {"GIF8", "a GIF picture"},
    };
    for (const Signature &signature : signatures)
        if (head.startsWith(signature.magic))
            return QString::fromLatin1(signature.what);
    if (isText(head)) {
        static const char *const sqlWords[] = {"BEGIN", "CREATE", "INSERT", "PRAGMA", "DROP", "SELECT", "UPDATE"};
        const QString word = firstWord(head);
        for (const char *sqlWord : sqlWords)
            if (word == QLatin1String(sqlWord))
                return QStringLiteral("a text file of SQL statements (a dump of a database, perhaps)");
        return QStringLiteral("a text file");
    }
    if (size % kSmallestPage != 0)
        return QStringLiteral("a file of %1 bytes, which no database file can be").arg(size);
    return QString();
}

QString DatabaseFileKind::refusal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray head = file.read(kHeadBytes);
    const QString kind = describe(head, file.size());
    if (kind.isEmpty())
        return QString();
    return QFileInfo(path).fileName() + QStringLiteral(" is not an SQLite database: it is ") + kind +
           QStringLiteral(".  Nothing was opened.");
}
