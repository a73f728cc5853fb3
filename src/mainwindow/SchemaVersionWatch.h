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

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class SQLiteDatabaseClass;

class SchemaVersionWatch : public WindowPart {
public:
    explicit SchemaVersionWatch(MainWindowBase &window);
    ~SchemaVersionWatch() override;
    static SchemaVersionWatch &of(MainWindowBase &window) { return WindowPart::of<SchemaVersionWatch>(window); }

    // The window or one of its pages is shown: a schema changed meanwhile is followed.
    void shown();
    // The window changed the schema (a statement of its own changed it, or a task of its own
    // ended): its other pages and the other windows on the file follow. The file's database tells
    // each such statement itself (platform::SQLiteDatabase::SchemaChanged), so no door calls it.
    void changedHere();

private:
    // The file's schema version, or -1 when it is not to be read now.
    int64_t read() const;
    // Hears the schema notices of the window's file (again, once it holds another file).
    void subscribe();
    // Every list of the window and the table it shows read again from the file.
    void follow();

    // What the window's database calls, on the thread of the statement, for each schema change:
    // shared with the database, which may outlive the window (then it tells nobody).
    struct ChangeTeller {
        explicit ChangeTeller(MainWindowBase &window) : window(&window) {}
        void tell();
        std::mutex mutex;
        MainWindowBase *window; // guarded by mutex; null once the watch is gone
        std::atomic<bool> pending{false};
    };

    MainWindowBase &window;
    std::shared_ptr<ChangeTeller> teller;
    int64_t seen = -1;
    QString file;                              // the key of the file the notices are heard for
    std::weak_ptr<SQLiteDatabaseClass> hooked; // the database that tells this window's schema changes
    FileChangeNotice::Subscription notices;
};
