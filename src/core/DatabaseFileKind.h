#pragma once
// What a file that SQLite refuses as "not a database" is, before anyone asks for a key: an
// encrypted database looks like random bytes in whole pages, while a text file (an SQL dump),
// an archive, a picture or a file of odd size cannot be one, and asking such a file for a key
// only misleads. Reads the file's first few kilobytes and its size; changes nothing.
#include <QtCore/QByteArray>
#include <QtCore/QString>

class DatabaseFileKind {
public:
    // The message that refuses `path` (what the file is instead), or "" when the file may be
    // an encrypted database and a key is worth asking for.
    static QString refusal(const QString &path);

    // What `head` (the file's first bytes) and `size` say the file is, or "" when it may be
    // an encrypted database. The words complete "it is ...".
    static QString describe(const QByteArray &head, qint64 size);
};
