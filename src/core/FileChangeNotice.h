#pragma once
// One place per database file where every window on it hears what another door changed in it:
// the rows of named tables (a write of the Content page, a statement of the SQL page, an
// import, a trigger or a foreign-key action that wrote other tables), or the schema (a table,
// view, trigger or index made, changed or dropped). A window subscribes once it has a file open
// and follows what it shows; the sender says who sent it, so that a window can pass over what
// it has shown already.
//
// Notices are sent from any thread and delivered on the interface thread from its event loop,
// never inside the sender's call: a door finishes its write before any grid reads the file.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>

class FileChangeNotice {
public:
    enum class Kind { Rows, Schema };
    struct Notice {
        Kind kind = Kind::Rows;
        QString file;                 // the file's key (fileKey)
        QStringList tables;           // Rows: the tables whose rows changed, as SQLite names them; Schema: none
        const void *sender = nullptr; // the window (or other object) that sent it; null: none
    };
    using Listener = std::function<void(const Notice &)>;

    // Hears the notices of one file while it lives; moving it moves the subscription.
    class Subscription {
    public:
        Subscription() = default;
        explicit Subscription(uint64_t id) : id(id) {}
        Subscription(Subscription &&other) noexcept : id(other.id) { other.id = 0; }
        Subscription &operator=(Subscription &&other) noexcept;
        Subscription(const Subscription &) = delete;
        Subscription &operator=(const Subscription &) = delete;
        ~Subscription() { reset(); }
        void reset();
        bool active() const { return id != 0; }

    private:
        uint64_t id = 0;
    };

    // The key of the file at `path` however it was opened (its canonical path); a key that names
    // no file on disk (a server's database) is kept as given. Empty for an empty path.
    static QString fileKey(const QString &path);
    // `listener` hears every notice of the file `file` (a key) until the subscription ends.
    // On the interface thread.
    [[nodiscard]] static Subscription subscribe(const QString &file, Listener listener);
    // The rows of `tables` in `file` changed.
    static void rowsChanged(const QString &file, const QStringList &tables, const void *sender = nullptr);
    // The schema of `file` changed.
    static void schemaChanged(const QString &file, const void *sender = nullptr);
};
