// Writes the seed corpus of fuzz_cubesqlreply: the client runs a few SELECTs against the
// loopback test server in each of its reply shapes, and the packets the server sent for each
// SELECT go into one file of the folder given, as they went over the wire.
//   fuzz_capture_cubesql fuzz/corpus/cubesqlreply
#include "platform/cubesql/CubeSQLServer.h"
#include "support/CubeSQLTestServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Creates the one table the SELECTs read. Its rows cover the edge values of each column: a blob
// with a zero byte inside, a row that is NULL in every column but its key, a line break in text,
// an empty string beside an empty blob, and the largest signed 64-bit id.
void fill(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE items(id INTEGER PRIMARY KEY, price REAL, name TEXT, data BLOB, flag BOOLEAN);"
                 "INSERT INTO items VALUES (1, 2.5, 'caf\xC3\xA9', x'610062', 1);"
                 "INSERT INTO items VALUES (2, NULL, NULL, NULL, NULL);"
                 "INSERT INTO items VALUES (3, -1e300, 'line\nbreak', x'', 0);"
                 "INSERT INTO items VALUES (9223372036854775807, 0.1, '', x'00ff', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// One set of server reply settings; `name` becomes the first part of the file names, so it must
// differ between shapes or one would overwrite another's files.
struct Shape {
    const char *name;
    bool compress, rowid, tables, nulText;
    int rowsPerPacket;
};

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken the Qt options it knows out of argc and argv, so the folder
    // alone should remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir folder;
    CubeSQLTestServer server(folder.path(), QStringLiteral("admin"), QStringLiteral("s3cret"));
    if (!server.start())
        return 1;
    fill(server.addDatabase(QStringLiteral("main")));
    platform::CubeSQLServer client;
    client.Host = QStringLiteral("127.0.0.1");
    client.Port = server.port();
    client.UserName = QStringLiteral("admin");
    client.Password = QStringLiteral("s3cret");
    if (!client.Connect())
        return 1;
    client.SQLExecute(QStringLiteral("USE DATABASE main"));
    const Shape shapes[] = {
        {"plain", false, false, false, false, 0},      {"compressed", true, false, false, false, 0},
        {"chunked", false, false, false, false, 1},    {"chunked-two", false, false, false, false, 2},
        {"rowid-tables", false, true, true, false, 0}, {"nul-text", false, false, false, true, 0},
        {"everything", true, true, true, true, 2},
    };
    // The second matches just the row with the largest id, whose name is empty. The third gives
    // one row: n is 4, and group_concat joins three names, as it skips the NULL.
    const char *const selects[] = {"SELECT * FROM items ORDER BY id", "SELECT id, name FROM items WHERE id > 99",
                                   "SELECT count(*) AS n, group_concat(name) FROM items"};
    for (const Shape &shape : shapes) {
        // Each shape sets all five settings, so nothing carries over from the shape before.
        server.setCompressReplies(shape.compress);
        server.setRowidColumn(shape.rowid);
        server.setTableNames(shape.tables);
        server.setNulTerminatedText(shape.nulText);
        server.setRowsPerPacket(shape.rowsPerPacket);
        for (size_t i = 0; i < std::size(selects); ++i) {
            // The server's list of replies keeps growing, so its length here marks where this
            // SELECT's packets begin; those of the connection and of earlier statements stay out
            // of the file.
            const qsizetype before = server.replies().size();
            client.SQLSelect(QString::fromLatin1(selects[i]));
            // Numbered from 1, as in plain-1 to plain-3; a second run into the same folder
            // replaces the files.
            QFile file(out.filePath(QStringLiteral("%1-%2").arg(QLatin1String(shape.name)).arg(i + 1)));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
            // Packets are joined with nothing between them, so a chunked reply is one continuous
            // run of bytes.
            for (const QByteArray &packet : server.replies().mid(before))
                file.write(packet);
        }
    }
    return 0;
}
