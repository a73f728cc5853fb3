#pragma once
// Whether the file's schema moved since the window's lists last showed it. SQLite raises
// PRAGMA schema_version on every change of the schema, made by any connection, so the version
// tells a window what no event does: a table, view, trigger or index made, changed or dropped
// by another program, another window on the file, or another page of its own.
//
//   seen = -1 --first read--> seen = v
//   seen = v  --shown (window activated, page turned to), version w != v--> every list and the
//               shown table follow the file; seen = w
//             --the window changed the schema itself--> its Views and Triggers pages follow, and
//               the file's change notice (core/FileChangeNotice) tells every other window on
//               the file, whose watch then reads its version as on a show
//
// A window whose file is busy (a query or a task holds it), a server, or a grid row being
// edited is not read now: the version is read again at the next show, so nothing is missed.
#include "core/FileChangeNotice.h"
#include "mainwindow/WindowPart.h"

#include <QtCore/QString>

#include <cstdint>

class SchemaVersionWatch : public WindowPart {
public:
    explicit SchemaVersionWatch(MainWindowBase &window) : window(window) {}
    static SchemaVersionWatch &of(MainWindowBase &window) { return WindowPart::of<SchemaVersionWatch>(window); }

    // The window or one of its pages is shown: a schema changed meanwhile is followed.
    void shown();
    // The window changed the schema (a task of its own ended): its other pages and the other
    // windows on the file follow.
    void changedHere();

private:
    // The file's schema version, or -1 when it is not to be read now.
    int64_t read() const;
    // Hears the schema notices of the window's file (again, once it holds another file).
    void subscribe();
    // Every list of the window and the table it shows read again from the file.
    void follow();

    MainWindowBase &window;
    int64_t seen = -1;
    QString file; // the key of the file the notices are heard for
    FileChangeNotice::Subscription notices;
};
