/*
 * Routes change notices to the listeners subscribed to a database file. rowsChanged and
 * schemaChanged build a Notice and queue it to the application's thread, where deliver calls the
 * listeners whose key equals the notice's file. Keys are compared as plain strings, so subscribers
 * and senders must both pass what fileKey returns.
 */
#include "core/FileChangeNotice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <map>
#include <vector>

namespace {

struct Entry {
    QString file;
    FileChangeNotice::Listener listener;
};

// The subscriptions by their id; touched on the interface thread only.
std::map<uint64_t, Entry> &subscribers()
{
    static std::map<uint64_t, Entry> entries;
    return entries;
}

// Incremented before use, so the first id is 1 and 0 stays free to mark an empty Subscription.
uint64_t nextId = 0;

void deliver(const FileChangeNotice::Notice &notice)
{
    std::vector<uint64_t> ids;
    for (const auto &[id, entry] : subscribers())
        if (entry.file == notice.file)
            ids.push_back(id);
    // A listener may end its own or another's subscription (a window closing): each is looked
    // up again before it hears.
    for (uint64_t id : ids) {
        const auto found = subscribers().find(id);
        if (found == subscribers().end())
            continue;
        // Called through a copy: a listener that resets its own subscription erases the map entry,
        // and with it the function still running.
        const FileChangeNotice::Listener listener = found->second.listener;
        listener(notice);
    }
}

void send(FileChangeNotice::Notice notice)
{
    if (notice.file.isEmpty())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    // With no application object there is nothing to queue on, so the listeners run at once on the
    // caller's thread.
    if (!app) {
        deliver(notice);
        return;
    }
    QMetaObject::invokeMethod(
        app, [notice = std::move(notice)] { deliver(notice); }, Qt::QueuedConnection);
}

} // namespace

FileChangeNotice::Subscription &FileChangeNotice::Subscription::operator=(Subscription &&other) noexcept
{
    if (this != &other) {
        reset();
        id = other.id;
        other.id = 0;
    }
    return *this;
}

void FileChangeNotice::Subscription::reset()
{
    if (id != 0)
        subscribers().erase(id);
    id = 0;
}

QString FileChangeNotice::fileKey(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // Resolves links, and is empty for a path that does not exist.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

FileChangeNotice::Subscription FileChangeNotice::subscribe(const QString &file, Listener listener)
{
    if (file.isEmpty() || !listener)
        return Subscription();
    const uint64_t id = ++nextId;
    subscribers().emplace(id, Entry{file, std::move(listener)});
    return Subscription(id);
}

void FileChangeNotice::rowsChanged(const QString &file, const QStringList &tables, const void *sender)
{
    if (tables.isEmpty())
        return;
    send(Notice{Kind::Rows, file, tables, sender});
}

void FileChangeNotice::schemaChanged(const QString &file, const void *sender)
{
    send(Notice{Kind::Schema, file, {}, sender});
}
